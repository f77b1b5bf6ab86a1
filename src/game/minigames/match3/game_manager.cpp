/*
 * Carries a match-three game from the start of its scene to win or loss, along with its interface,
 * first message and hints. State changes drive it: Starting loads the level, connects the goals
 * and builds the board, Playing lets the countdown run, and Win and Lose start coroutines that
 * wait for animations, touches and a shared flag before they load a scene or queue the retry
 * panel. The opening's boards take their own path, with no countdown. A wait can outlast its
 * component, so the coroutines test IsAlive before they go on.
 */
#include "game/minigames/match3/game_manager.h"

#include "engine/assets/assets.h"
#include "engine/core/frame_loop.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/diagnostics/game_activity_history.h"
#include "game/foundation/extensions/labels.h"
#include "game/foundation/extensions/tweens.h"
#include "game/foundation/signals.h"
#include "game/level/loop/camera/camera_controller.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/minigames/common/sound_and_music.h"
#include "game/minigames/match3/goal_bar.h"
#include "game/minigames/match3/themes/theme_animator.h"
#include "game/minigames/match3/transition_controller.h"
#include "game/minigames/match3/tutorial_manager.h"
#include "game/minigames/mini_game_panels.h"
#include "game/minigames/mini_game_system.h"
#include "game/startup/loading/loading_manager.h"
#include "game/startup/remote/remote_data_controller.h"
#include "game/ui/controls/input_handler.h"
#include "game/ui/widgets/overlay_animation_canvas_controller.h"

#include <cmath>

REGISTER_TYPE(MiniGames::Match3::GameManager);
REGISTER_TYPE(MiniGames::Match3::UIController);
REGISTER_TYPE(MiniGames::Match3::MiniGameTutorial);
REGISTER_TYPE(MiniGames::Match3::MiniGameSceneTemplate);
REGISTER_TYPE(MiniGames::Match3::TutorialManager);

namespace MiniGames::Match3 {

using Common::GameState;

namespace {

constexpr Vec2 LEVEL_CAMERA_POSITION{0, 3.5f};
constexpr char MENU_SCENE[] = "Menu";
constexpr char ALERT_CHANNEL[] = "Alert";
constexpr char MUSIC_CHANNEL[] = "BackgroundMusic";
constexpr float FULL_DB = 0;
constexpr float SILENT_DB = -80;
constexpr float ALERT_FADE_SECONDS = 0.25f;
constexpr float MUSIC_FADE_SECONDS = 0.5f;
/// The alert sounds from this many seconds left.
constexpr int ALERT_SECONDS = 10;
// Clearing the board with this number ends the opening.
constexpr int OPENING_BOARDS = 3;
constexpr float END_MASK_ALPHA = 0.9f;
/// Above the level's panels and their dimming, below the win screen's words.
constexpr int LIFTED_STORY_ORDER = 210;
constexpr int END_PAUSE_MS = 500;
constexpr float TUTORIAL_MASK_ALPHA = 0.8f;
constexpr float GOALS_ARROW_BOUNCE = 40;
constexpr float GUIDE_TAP_HINT_DELAY_SECONDS = 0.5f;
constexpr const char* OPENING_PRAISE = "MiniGames/Match3OpeningCleared";
constexpr char INTRO_TEST[] = "Intro";
constexpr char INTRO_STEP_BY_STEP[] = "IntroB";

/// Fades a channel of the scene's mixer, by the player's music or sound switch.
void SetMixerLevel(const std::string& channel, float decibels, float seconds, bool isMusic) {
    // Does nothing without the scene's sound object. The callers pass durations above 0, so their
    // fades are also dropped while the matching switch is off.
    if (const Ref<SoundAndMusic>& sound = SoundAndMusic::Instance()) {
        isMusic ? sound->SetMusicVolume(channel, decibels, seconds) : sound->SetSoundVolume(channel, decibels, seconds);
    }
}

bool IsLoadingAnimationActive() {
    const Ref<LoadingManager>& loading = LoadingManager::Instance();
    // Without a loading manager this is false, so the waits built on it end at once.
    return loading && loading->isLoadingAnimationActive;
}

// Switches touches in two places together: the game's own input manager, which may be absent, and
// the input state shared through CommonSignals.
void SetBoardInput(const Ref<GameManager>& game, bool active) {
    if (game && game->InputManager()) {
        game->InputManager()->SetActive(active);
    }
    CommonSignals::SetInputState(active);
}

Ref<GameUIController> LevelHud() {
    const Ref<::GameManager>& level = ::GameManager::Instance();
    return level ? level->gameUIController : nullptr;
}

} // namespace

// --- the game -------------------------------------------------------------------------------------------------------

void GameManager::Describe(Fields& fields) {
    BaseGameManager::Describe(fields);
    fields.Required("uiController", uiController);
    fields.Required("unitGroupController", unitGroupController);
    fields("tutorialManager", tutorialManager);
    fields.Required("board", board);
    fields.Required("unitSpawner", unitSpawner);
    fields.Required("levelCatalog", levelCatalog);
    fields("defaultLevelCatalog", defaultLevelCatalog);
    fields("timerMax", timerMax);
    fields("isOpening", isOpening);
}

// Starts from a default level and lets the text fill it in.
Match3::LevelData GameManager::GetLevelData(const std::string& text) {
    Match3::LevelData level;
    Json::Populate(text, level);
    return level;
}

// Parses the current level on first use and keeps it. The reference stays good until levelData is
// reset, which StartGameAsync does to pick up a new index.
Match3::LevelData& GameManager::LevelData() {
    if (!levelData) {
        // GetPlayableLevelIndex can return -1, which the clamp turns into 0; an index past the end
        // becomes the last level. The list must hold at least one level.
        const int index = std::clamp(LevelIndex(), 0, LevelCount() - 1);
        levelData = GetLevelData(Assets::Text(Levels().at(index)));
    }
    return *levelData;
}

// Builds the list on the first call and then returns the stored one, so the game info current at
// that moment decides which boards are played.
const std::vector<std::string>& GameManager::Levels() const {
    if (levels) {
        return *levels;
    }
    levels.emplace();
    // The opening takes no game info and so uses the scene's own catalog, as does a game whose
    // info is of another type or names no sets.
    const auto info =
        isOpening ? nullptr : std::dynamic_pointer_cast<Match3Info>(MiniGameSystem::Instance()->CurrentGameInfo());
    if (!info || info->levelDataPaths.empty()) {
        *levels = levelCatalog->levels;
        return *levels;
    }
    // The game plays the boards of each set it names, one set after the other.
    for (const LevelDataPath path : info->levelDataPaths) {
        const std::shared_ptr<LevelCatalog>& catalog =
            path == LevelDataPath::Default ? defaultLevelCatalog : levelCatalog;
        // A set whose catalog was not assigned is left out.
        if (catalog) {
            levels->insert(levels->end(), catalog->levels.begin(), catalog->levels.end());
        }
    }
    return *levels;
}

float GameManager::CompleteRatio() const {
    // Reads the stored level directly rather than through LevelData(), so asking for the ratio
    // never loads a level; until one is loaded the answer is 0.
    return levelData ? levelData->CompleteRatio() : 0;
}

// Outside the opening, picks the first level that is not yet played out, whose text can be found
// and which is ready to play; -1 means that none is left.
int GameManager::GetPlayableLevelIndex() const {
    if (isOpening) {
        // The step-by-step opening plays the crates, the rocket and the cross, and turns the cross into bubbles. The
        // others play the crates and the cross, and turn a fresh board into bubbles: not the one just cleared.
        const Ref<RemoteDataController>& remote = RemoteDataController::Instance();
        const bool stepByStep = remote && remote->GetTestVariationID(INTRO_TEST) == INTRO_STEP_BY_STEP;
        // A number below 1 counts as the first board.
        const int board = std::max(*TutorialManager::openingLevelNumber, 1);
        constexpr int CRATES = 0;
        constexpr int ROCKET = 1;
        constexpr int CROSS = 2;
        constexpr int FRESH = 3;
        int index = CRATES;
        if (board == 2) {
            index = stepByStep ? ROCKET : CROSS;
        } else if (board >= 3) {
            index = stepByStep ? CROSS : FRESH;
        }
        // Keeps the choice inside the catalog: with three boards, index 3 becomes 2.
        return std::min(index, LevelCount() - 1);
    }
    for (int index = 0; index < LevelCount(); ++index) {
        if (IsLevelPlayedOut(Type::Match3, index)) {
            continue;
        }
        const std::optional<std::string> text = Assets::TryText(Levels()[index]);
        if (text && GetLevelData(*text).IsReadyToPlay()) {
            return index;
        }
    }
    return -1;
}

// Win and Lose are started here but not awaited, so this returns while their sequences go on.
void GameManager::ManageGameFlow(GameState state) {
    if (state == GameState::Starting) {
        StartGame();
    } else if (state == GameState::Lose) {
        Lose();
    } else if (state == GameState::Win) {
        Win();
    }
    // Whatever the new state is, a hint that still shows is taken down.
    if (tutorialManager) {
        tutorialManager->HideHighlightUnits();
    }
}

void GameManager::Start() {
    ChangeGameState(GameState::None, true);
    HideMainScenery();
    // An opening scene leaves out the base class's start and performs its own steps below.
    if (!isOpening) {
        BaseGameManager::Start();
        return;
    }
    // What the menu left queued belongs to the menu.
    CommandManager::Stop();
    if (const Ref<SoundAndMusic>& sound = SoundAndMusic::Instance()) {
        sound->Initialize(BackgroundMusicVolume());
    }
    // Below 1 means that no board has been chosen in this run yet, so the saved progress decides.
    if (*TutorialManager::openingLevelNumber < 1) {
        *TutorialManager::openingLevelNumber = TutorialManager::OpeningBoardReached();
    }
    // Has to follow the step above, because the choice of level reads the opening's board number.
    SetLevelIndex(GetPlayableLevelIndex());
    ChangeGameState(GameState::Starting);
}

void GameManager::StartGame() {
    StartGameAsync();
}

// Resets what the last round left, then connects the new level in a fixed order: the level is
// loaded before the interface shows its goals, and the goals are shown before their displays are
// registered as listeners.
Task GameManager::StartGameAsync() {
    if (!isOpening) {
        MiniGameSystem& system = *MiniGameSystem::Instance();
        system.OnGameStart();
        const auto info = std::dynamic_pointer_cast<Match3Info>(system.CurrentGameInfo());
        // The theme needs a template and an area to stand in, and one that already exists is kept
        // instead of being created a second time.
        if (info && info->sceneTemplate && uiController->ThemeArea() && !theme) {
            theme = Instantiate(info->sceneTemplate, uiController->ThemeArea());
        }
        FrameBoardWithLevelCamera();
    }
    timer = timerMax;
    // No running countdown rounds up to 0, so the first update is sure to write the time.
    timerInSeconds = 0;
    levelData.reset();
    LevelData().Reset();
    uiController->Initialize();
    // Listeners of an earlier round are dropped first; one left over would keep IsAnyListenerExist
    // true and hold back the win.
    GoalSystem::Reset();
    for (const Ref<GoalUI>& goal : uiController->ActiveGoalUIs()) {
        GoalSystem::AddListener(goal);
    }
    // Raised before the board exists: the first game's message subscribes to it and then waits by
    // itself for Playing.
    OnLevelStarted(LevelIndex());
    // Not awaited. Both coroutines wait for the loading animation on their own.
    SetUpBoard();
    co_await WaitUntil([] { return !IsLoadingAnimationActive(); }, Lifetime());
    CommonSignals::SetInputState(true);
}

// Borrows the level's camera to frame the board; without a level or its camera the view is left as
// it is.
void GameManager::FrameBoardWithLevelCamera() {
    const Ref<::GameManager>& level = ::GameManager::Instance();
    if (!level || !level->cameraController) {
        return;
    }
    level->cameraController->SetCameraSize();
    level->cameraController->SnapCameraPosition(LEVEL_CAMERA_POSITION);
}

// Clears the unit, group and waiting lists before the fill, because the spawner registers each new
// piece with the units controller. The spawner needs its ratios and the board its cells before
// FillTheBoard can join them.
Task GameManager::SetUpBoard() {
    UnitsController::Instance()->Initialize();
    unitGroupController->Reset();
    waitingObjectsToFinishGame.clear();
    unitSpawner->Initialize(LevelData());
    board->Initialize(LevelData(), false);
    unitSpawner->FillTheBoard(board, LevelData());
    co_await WaitUntil([] { return !IsLoadingAnimationActive(); }, Lifetime());
    if (!IsAlive()) {
        co_return;
    }
    // Announces a completed turn for a board on which nothing has moved yet, so listeners treat
    // the fresh layout like the result of a turn.
    Signals::MiniGames::Match3::Signal::OnTurnCompleted();
    ChangeGameState(GameState::Playing, true);
    if (isOpening) {
        uiController->SetLeaveButtonState(false);
        // A board's script, or the change into bubbles, takes the input away again as it starts.
        SetBoardInput(Ref<GameManager>(this), true);
        tutorialManager->CheckTutorial();
    } else if (!MiniGameSystem::Instance()->IsReadyToShowTutorial()) {
        SetBoardInput(Ref<GameManager>(this), true);
    }
}

void GameManager::Update() {
    // The clock stands still in other states, such as Paused under the tutorial message, and once
    // no goal listener is left, so time cannot run out after the goals are met.
    if (isOpening || (State() != GameState::Playing && State() != GameState::AnimationOnPlay) ||
        !GoalSystem::IsAnyListenerExist()) {
        return;
    }
    timer -= Time::Delta();
    uiController->SetTimerImageFillAmount(std::max(timer, 0.0f) / timerMax);
    if (timer <= 0) {
        ChangeGameState(GameState::Lose, true);
        return;
    }
    // Rounds up, so 9.4 seconds left read as 10 and the display reaches 0 no sooner than the time
    // does. The text is rewritten when the whole second changes, not on each frame.
    const int seconds = static_cast<int>(std::ceil(timer));
    if (seconds != timerInSeconds) {
        timerInSeconds = seconds;
        uiController->SetTimerText(seconds);
        if (seconds == ALERT_SECONDS) {
            SetMixerLevel(ALERT_CHANNEL, FULL_DB, ALERT_FADE_SECONDS, false);
        }
    }
}

// Decides after a turn, or after the last awaited object is gone, whether the game goes on or is
// won. A level without goals is never won here.
void GameManager::CheckGameStatus(bool endOfTurn) {
    // Both tests are needed: Lose adds GameEnded to the state at its end, after which the state
    // need no longer equal Lose exactly.
    if (State() == GameState::Lose || Common::Contains(State(), GameState::GameEnded)) {
        return;
    }
    if (!LevelData().HasGoalData() || GoalSystem::IsAnyListenerExist()) {
        // Only the end of a turn hands the state back to Playing; a check in the middle of one
        // leaves it alone.
        if (endOfTurn) {
            ChangeGameState(GameState::Playing);
        }
        return;
    }
    // The win is held back while objects are still awaited; RemoveFromWaitingObjectsToFinishGame
    // asks again when the last one goes.
    if (!IsThereAnyObjectToWaitToFinishGame()) {
        ChangeGameState(GameState::Win);
    }
}

void GameManager::RemoveFromWaitingObjectsToFinishGame(const Node* object) {
    // An object that was not in the set erases nothing and so triggers no check. The pointer
    // serves as a key and is not dereferenced.
    if (waitingObjectsToFinishGame.erase(object) > 0 && waitingObjectsToFinishGame.empty()) {
        CheckGameStatus(false);
    }
}

Task GameManager::PlayNextOpeningBoard() {
    SetBoardInput(Ref<GameManager>(this), false);
    // The board is won as of now: a game closed while it celebrates goes on after it.
    const int next = *TutorialManager::openingLevelNumber + 1;
    // After board 2, next is 3 and is saved as the board reached; after board 3, next is 4, which
    // exceeds the three boards and marks the opening as played.
    const bool wasLast = next > OPENING_BOARDS;
    if (wasLast) {
        TutorialManager::MarkOpeningPlayed();
    } else {
        TutorialManager::SetOpeningBoardReached(next);
    }
    co_await Delay(END_PAUSE_MS, Lifetime());
    if (!IsAlive()) {
        co_return;
    }
    PlaySound(SoundEffectType::LevelWin);
    uiController->PraiseClearedBoard();
    co_await uiController->PlayRescue();
    if (!IsAlive()) {
        co_return;
    }
    // From here on CheckGameStatus returns early, so a late check cannot start another win while
    // the scene changes.
    AddGameState(GameState::GameEnded);
    LoadingManager& loading = *LoadingManager::Instance();
    // The last board leads on to the next regular scene; the others load the opening scene again,
    // whose Start picks the board anew.
    loading.LoadScene(wasLast ? loading.GetNextSceneName() : TutorialManager::OPENING_SCENE,
                      loading.MiniGameLoadingAnimator());
}

// Plays the win in order: the win screen above the dimming, a wait for the player's touch, the
// ending of the story, and at last the way back to the menu.
Task GameManager::Win() {
    if (isOpening) {
        co_await PlayNextOpeningBoard();
        co_return;
    }
    co_await BaseGameManager::Win();
    // Raised before the first pause and cleared by whichever ending plays; the wait near the end
    // of this method depends on it.
    isFinishAnimationActive = true;
    SetBoardInput(Ref<GameManager>(this), false);
    co_await Delay(END_PAUSE_MS, Lifetime());
    if (!IsAlive()) {
        co_return;
    }
    // The forced form kills the blinking for good instead of pausing it.
    uiController->SetAlertImageState(false, true);
    SetMixerLevel(ALERT_CHANNEL, SILENT_DB, ALERT_FADE_SECONDS, false);
    if (const Ref<GameUIController> hud = LevelHud()) {
        hud->OpenMask(END_MASK_ALPHA);
    }
    // The win resolves the story: it plays on above the dimming, where the win screen's figure stands.
    if (const Ref<Canvas> story = theme ? theme->Get<Canvas>() : nullptr) {
        story->SetSortingOrder(LIFTED_STORY_ORDER);
    }
    PlaySound(SoundEffectType::LevelWin);
    co_await uiController->AnimateTargetObject();
    co_await Delay(250, Lifetime());
    if (!IsAlive()) {
        co_return;
    }
    // The rescue plays on the next release of a touch.
    bool released = false;
    if (const Ref<InputHandler>& input = InputHandler::Instance()) {
        input->EnableInputUp([&released](Vec2) { released = true; });
    } else {
        // Without an input handler no release could ever arrive, so the wait is skipped.
        released = true;
    }
    co_await WaitUntil([&released] { return released; }, Lifetime());
    if (!IsAlive()) {
        co_return;
    }
    SetMixerLevel(MUSIC_CHANNEL, SILENT_DB, MUSIC_FADE_SECONDS, true);
    uiController->HideWinScreen();
    if (const Ref<GameUIController> hud = LevelHud()) {
        hud->CloseMask();
    }
    // Raised after the win screen and the mask are gone, so whatever answers it plays on a clear
    // view.
    OnLevelCompleted(LevelIndex());
    // A themed story tells its own ending and then clears the flag; a plain board shows the rescue.
    if (!theme || !theme->GetInChildren<ThemeAnimator>()) {
        co_await uiController->PlayRescue();
        if (!IsAlive()) {
            co_return;
        }
        isFinishAnimationActive = false;
    }
    co_await WaitUntil([this] { return !isFinishAnimationActive; }, Lifetime());
    co_await Delay(END_PAUSE_MS, Lifetime());
    if (!IsAlive()) {
        co_return;
    }
    if (const Ref<::GameManager>& game = ::GameManager::Instance(); game && game->overlayAnimationCanvasController) {
        co_await game->overlayAnimationCanvasController->PlayMiniGameCompleteAnimation(true);
    }
    // Set before the load, so the menu can find the tab to open when it starts.
    MenuUIController::menuTabToNavigate = MenuTabType::MiniGames;
    LoadingManager& loading = *LoadingManager::Instance();
    loading.LoadScene(MENU_SCENE, loading.MiniGameLoadingAnimator());
    AddGameState(GameState::GameEnded);
}

// Plays the loss: input, leave button and sounds go first, then the mask and the stamp, and the
// retry panel is queued when the stamp has given way.
Task GameManager::Lose() {
    co_await BaseGameManager::Lose();
    isFinishAnimationActive = true;
    SetBoardInput(Ref<GameManager>(this), false);
    uiController->SetLeaveButtonState(false);
    SetMixerLevel(MUSIC_CHANNEL, SILENT_DB, MUSIC_FADE_SECONDS, true);
    SetMixerLevel(ALERT_CHANNEL, SILENT_DB, ALERT_FADE_SECONDS, false);
    co_await Delay(END_PAUSE_MS, Lifetime());
    if (!IsAlive()) {
        co_return;
    }
    uiController->SetAlertImageState(false, true);
    if (const Ref<GameUIController> hud = LevelHud()) {
        hud->OpenMask(END_MASK_ALPHA);
    }
    // The stamp of the scene plays on the loss and clears the flag when it has landed.
    if (!Scene::FindFirst<FailAnimation>()) {
        isFinishAnimationActive = false;
    }
    co_await WaitUntil([this] { return !isFinishAnimationActive; }, Lifetime());
    if (!IsAlive()) {
        co_return;
    }
    // Looked up afresh, because the scene may have changed during the wait. The stamp is out of
    // the way before the panel is queued.
    if (const Ref<FailAnimation> stamp = Scene::FindFirst<FailAnimation>()) {
        co_await stamp->GiveWay();
        if (!IsAlive()) {
            co_return;
        }
    }
    if (const Ref<Panel> retry = MiniGameSystem::Instance()->MiniGamePanel()) {
        CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(retry), true, false);
    }
    AddGameState(GameState::GameEnded);
}

// --- the interface --------------------------------------------------------------------------------------------------

void UIController::Describe(Fields& fields) {
    BaseUIController::Describe(fields);
    fields.Required("alertImage", alertImage);
    fields.Required("winMessageText", winMessageText);
    fields("goalImage", goalImage);
    fields.Required("targetObjectTransform", targetObjectTransform);
    fields.Required("goalUIs", goalUIs);
    fields.Required("timerFilledImage", timerFilledImage);
    fields.Required("timerText", timerText);
    fields.Required("timerFilledImageColors", timerFilledImageColors);
    fields.Required("tutorialMask", tutorialMask);
    fields.Required("tutorialPanel", tutorialPanel);
    fields.Required("tutorialMessage", tutorialMessage);
    fields("rescueEffect", rescueEffect);
    fields("guidePanel", guidePanel);
    fields("guideMessage", guideMessage);
    fields("guideTapHint", guideTapHint);
    fields("goalsArrow", goalsArrow);
    fields("themeArea", themeArea);
    fields("titleText", titleText);
    fields("tutorialTitleText", tutorialTitleText);
    fields("tutorialIcon", tutorialIcon);
}

// Replaces the figure of the win screen with the theme's own. The old one is hidden because later
// calls no longer reach it, and the new one stays hidden until AnimateTargetObject shows it.
void UIController::SetObjectsFromTemplate(const Ref<Node>& target) {
    targetObjectTransform->SetActive(false);
    targetObjectTransform = target;
    targetObjectTransform->SetActive(false);
}

void MiniGameSceneTemplate::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("targetInnerImage", targetInnerImage);
}

void MiniGameSceneTemplate::Start() {
    if (const Ref<GameManager> game = GameManager::Instance()) {
        game->UI()->SetObjectsFromTemplate(targetInnerImage);
    }
}

// Brings the interface to the state of a fresh level. It has to run before ActiveGoalUIs is read,
// since it decides which goal displays are active.
void UIController::Initialize() {
    const Ref<GameManager> game = GameManager::Instance();
    LevelData& level = game->LevelData();
    const auto& goals = level.Goals();
    // A goal bar takes every goal of the level at once; separate displays take one goal each.
    const bool isBar = std::ranges::any_of(
        goalUIs, [](const Ref<GoalUI>& goal) { return static_cast<bool>(goal.As<MiniGameGoalUI>()); });
    for (size_t i = 0; i < goalUIs.size(); ++i) {
        goalUIs[i]->Reset();
        // In bar mode the first display is used, and only if there are goals. Otherwise display i
        // takes goal i: with two goals and three displays the third is switched off.
        const bool used = isBar ? i == 0 && level.HasGoalData() : i < goals.size();
        goalUIs[i]->node->SetActive(used);
        if (used) {
            goalUIs[i]->SetGoals(isBar ? goals : std::vector{goals[i]});
        }
    }
    // A board without goals, such as the opening's last, which only turns into bubbles, shows no empty well, and its
    // title stands in the middle of the bar that the well leaves.
    if (const Ref<Node> well = goalUIs.empty() ? nullptr : goalUIs.front()->node->Parent()) {
        well->SetActive(level.HasGoalData());
        // Moves the title only if it stands in the same bar as the well, since the position is
        // worked out from that bar's size.
        if (titleText && !level.HasGoalData() && titleText->node->Parent() == well->Parent()) {
            const Ref<Node>& title = titleText->node;
            // Keeps the title's x and moves it down by half the bar: a bar 120 high gives a y of
            // -60.
            title->SetAnchoredPosition({title->AnchoredPosition().x, -well->Parent()->Size().y / 2});
        }
    }
    SetTimerFilledImageColor(timerFilledImageColors.at(0), false);
    SetTimerImageFillAmount(1);
    SetTimerText(static_cast<int>(std::ceil(game->TimerMax())));
    alertImage->node->SetActive(false);
    winMessageText->node->SetActive(false);
    targetObjectTransform->SetActive(false);
    tutorialPanel->SetActive(false);
    tutorialMask->node->SetActive(false);
    SetGuideMessage(false, {});
    SetGoalsLifted(false);
    // A themed card names its own story, on the board and on the guide that opens it.
    if (const auto info = std::dynamic_pointer_cast<Match3Info>(MiniGameSystem::Instance()->CurrentGameInfo());
        info && !game->IsOpening()) {
        for (const Ref<Text>& title : {titleText, tutorialTitleText}) {
            if (title && !info->titleKey.empty()) {
                title->SetPhrase(info->titleKey);
            }
        }
        if (tutorialIcon && info->referenceImage) {
            tutorialIcon->SetSprite(info->referenceImage);
        }
        winMessageText->SetPhrase(info->actionMessage);
        if (goalImage && info->goalImage) {
            goalImage->SetSprite(info->goalImage);
        }
    }
    // The opening has no countdown, so the parent that holds the timer's text is hidden with
    // everything in it.
    timerText->node->Parent()->SetActive(!game->IsOpening());
}

// Goes by each node's own switch, so a hidden parent does not remove a display from the list.
std::vector<Ref<GoalUI>> UIController::ActiveGoalUIs() const {
    std::vector<Ref<GoalUI>> active;
    for (const Ref<GoalUI>& goal : goalUIs) {
        if (goal->node->IsActiveSelf()) {
            active.push_back(goal);
        }
    }
    return active;
}

void UIController::SetTimerImageFillAmount(float amount) {
    timerFilledImage->SetFillAmount(amount);
}

void UIController::SetTimerFilledImageColor(Color color, bool withAnimation) {
    // A tint still running would keep overwriting the new colour, so it is stopped first.
    Tween::KillTarget(timerFilledImage);
    if (withAnimation) {
        Tween::Tint(timerFilledImage, color, 0.5f);
    } else {
        timerFilledImage->SetColor(color);
    }
}

void UIController::SetTimerText(int seconds) {
    timerText->SetText(Extensions::GetTimeBasedStr(seconds, true, true));
    const float timerMax = GameManager::Instance()->TimerMax();
    // The thresholds are cut to whole seconds: a timer of 60 changes colour at 39 and again at 19,
    // where the alert starts to blink as well.
    if (seconds == static_cast<int>(timerMax * 0.66f)) {
        SetTimerFilledImageColor(timerFilledImageColors.at(1), true);
    } else if (seconds == static_cast<int>(timerMax * 0.33f)) {
        SetTimerFilledImageColor(timerFilledImageColors.at(2), true);
        SetAlertImageState(true, false);
    }
}

// Switching on starts the blinking or resumes a paused one. Switching off pauses it, so it can go
// on from the same point, unless force is set, which ends it and makes the image transparent.
void UIController::SetAlertImageState(bool isActive, bool force) {
    if (isActive) {
        if (alertImageTween) {
            alertImageTween.Play();
            return;
        }
        alertImage->node->SetActive(true);
        alertImage->SetColor(alertImage->GetColor().WithAlpha(0));
        alertImageTween = Tween::Fade(alertImage, 1, 1).SetEase(Ease::Linear).SetLoops(Tween::ENDLESS, LoopType::Yoyo);
        return;
    }
    if (!alertImageTween) {
        return;
    }
    if (force) {
        alertImageTween.Kill();
        alertImageTween = {};
        alertImage->SetColor(alertImage->GetColor().WithAlpha(0));
    } else {
        alertImageTween.Pause();
    }
}

// Shows the win screen's figure and words. Growing, turning and fading in each take a second and
// run side by side, so awaiting the fade covers the three of them.
Task UIController::AnimateTargetObject() {
    SetLeaveButtonState(false);
    if (goalImage) {
        goalImage->SetEnabled(false);
    }
    targetObjectTransform->SetActive(true);
    targetObjectTransform->SetLocalScale(0.2f);
    Tween::Scale(targetObjectTransform, 1, 1).SetEase(Ease::OutBack);
    Tween::LocalRotate(targetObjectTransform, 0, 1);
    winMessageText->node->SetActive(true);
    winMessageText->SetColor(winMessageText->GetColor().WithAlpha(0));
    co_await Tween::Fade(winMessageText, 1, 1).Await(Lifetime());
}

Task UIController::PlayRescue() {
    PlaySound(SoundEffectType::Firework);
    if (rescueEffect) {
        const Ref<Node> effect = Instantiate(rescueEffect, node);
        if (const Ref<ParticleSystem> particles = effect->Get<ParticleSystem>()) {
            // The copy removes itself when its particles stop, so nothing has to keep a reference
            // to it.
            particles->Settings().stopAction = ParticleStopAction::Destroy;
            particles->Play();
        }
    }
    // The pause is the same with or without an effect, so the steps that follow keep their timing.
    co_await Delay(900, Lifetime());
}

void UIController::PraiseClearedBoard() {
    // The opening goes on by itself to its next board, so the word asks for no tap.
    winMessageText->SetPhrase(OPENING_PRAISE);
    if (const Ref<Node> askForTap = winMessageText->node->Find("Continue")) {
        askForTap->SetActive(false);
    }
    winMessageText->node->SetActive(true);
    Extensions::DOJellyScale(winMessageText->node);
}

void UIController::HideWinScreen() {
    // Takes down what AnimateTargetObject put up, so the ending that follows is not covered.
    winMessageText->node->SetActive(false);
    targetObjectTransform->SetActive(false);
}

void UIController::SetLeaveButtonState(bool isActive) {
    leaveButton->node->SetActive(isActive);
}

void UIController::SetTutorialMaskState(bool isActive) {
    // Stops a fade-out that is still running; its completion would otherwise switch the mask off
    // again just after it was shown.
    Tween::KillTarget(tutorialMask);
    if (isActive) {
        tutorialMask->node->SetActive(true);
        Tween::Fade(tutorialMask, TUTORIAL_MASK_ALPHA, 0.15f).SetEase(Ease::Linear);
    } else {
        // The mask stays active until it is fully transparent, since switching it off at once
        // would cut the fade.
        Tween::Fade(tutorialMask, 0, 0.075f).SetEase(Ease::Linear).OnComplete(this, [this] {
            tutorialMask->node->SetActive(false);
        });
    }
}

void UIController::SetTutorialPanelState(bool isActive, const std::string& message) {
    SetTutorialMaskState(isActive);
    Tween::KillTarget(tutorialPanel);
    tutorialPanel->SetActive(isActive);
    // An empty message leaves the text as it is, which lets the panel be closed without changing
    // its words.
    if (!message.empty()) {
        tutorialMessage->SetPhrase(message);
    }
    if (isActive) {
        Extensions::DOHitScale(tutorialPanel);
        GameActivityHistory::Add("PanelOpen", "MiniGameTutorialPanel");
    }
}

void UIController::SetGuideMessage(bool isActive, const std::string& message) {
    if (!guidePanel) {
        return;
    }
    Tween::KillTarget(guidePanel);
    guidePanel->SetActive(isActive);
    // Any change of the message takes the tap hint away; ShowGuideTapHint has to be called again
    // for the new one.
    if (guideTapHint) {
        Tween::KillTarget(guideTapHint);
        guideTapHint->SetActive(false);
    }
    if (isActive) {
        guideMessage->SetPhrase(message);
        Extensions::DOHitScale(guidePanel);
    }
}

void UIController::ShowGuideTapHint() {
    if (!guideTapHint) {
        return;
    }
    const Ref<Node> hint = guideTapHint;
    Tween::KillTarget(hint);
    hint->SetActive(true);
    hint->SetLocalScale(0);
    // The hint waits at scale 0 and pops up after half a second. The call is bound to the hint, so
    // killing the hint's tweens, as SetGuideMessage does, also cancels a hint that has not
    // appeared yet.
    Tween::DelayedCall(hint, GUIDE_TAP_HINT_DELAY_SECONDS, [hint] { Extensions::DOJellyScale(hint); }).SetTarget(hint);
}

void UIController::SetGoalsLifted(bool isLifted) {
    if (!goalsArrow) {
        return;
    }
    Tween::KillTarget(goalsArrow);
    goalsArrow->SetActive(isLifted);
    if (isLifted) {
        const float rest = goalsArrow->AnchoredPosition().y;
        Tween::AnchorPosY(goalsArrow, rest - GOALS_ARROW_BOUNCE, 0.6f).SetLoops(Tween::ENDLESS, LoopType::Yoyo);
    }
}

// --- the first game's message ---------------------------------------------------------------------------------------

void MiniGameTutorial::OnEnable() {
    GameManager::OnLevelStarted.Subscribe(this, &MiniGameTutorial::CheckTutorial);
}

void MiniGameTutorial::OnDisable() {
    GameManager::OnLevelStarted.Unsubscribe(this);
}

// The level index plays no part; whether the message is due is for the mini-game system to say.
void MiniGameTutorial::CheckTutorial(int /*levelIndex*/) {
    if (MiniGameSystem::Instance()->IsReadyToShowTutorial()) {
        SetTutorialActive(MiniGameTutorialStep::DisplayMessage);
    }
}

// Runs one step of the message per call: the first waits for the game, pauses it and shows the
// panel, and the second, started by the player's touch, closes the panel and lets the game go on.
Task MiniGameTutorial::SetTutorialActive(MiniGameTutorialStep step) {
    const Ref<GameManager> game = GameManager::Instance();
    if (!game) {
        co_return;
    }
    if (step == MiniGameTutorialStep::DisplayMessage) {
        co_await WaitUntil(
            [game] {
                // The condition also holds the timer bar at full each time it is tested, so no
                // loss of time shows before the message opens.
                game->UI()->SetTimerImageFillAmount(1);
                return !IsLoadingAnimationActive() && game->State() == GameState::Playing;
            },
            Lifetime());
        if (!IsAlive()) {
            co_return;
        }
        // Pausing stops the countdown in GameManager::Update while the message is read.
        game->ChangeGameState(GameState::Paused);
        SetBoardInput(game, false);
        game->UI()->SetLeaveButtonState(false);
        game->UI()->SetTutorialPanelState(true, "MiniGame/Tutorial/Description");
        // Touches in the first second are not listened for, so a tap left over from loading does
        // not close the message unread.
        co_await Delay(1000, Lifetime());
        if (!IsAlive()) {
            co_return;
        }
        if (const Ref<InputHandler>& input = InputHandler::Instance()) {
            input->EnableInputDown([this](Vec2) { SetTutorialActive(MiniGameTutorialStep::FinishTutorial); });
        } else {
            SetTutorialActive(MiniGameTutorialStep::FinishTutorial);
        }
    } else if (step == MiniGameTutorialStep::FinishTutorial) {
        game->UI()->SetLeaveButtonState(true);
        game->UI()->SetTutorialPanelState(false, "");
        // Waits a frame so that the touch that closed the message is not also taken as a tap on
        // the board.
        co_await NextFrame(Lifetime());
        if (!IsAlive()) {
            co_return;
        }
        SetBoardInput(game, true);
        game->ChangeGameState(GameState::Playing);
    }
}

// --- hints ----------------------------------------------------------------------------------------------------------

void TutorialManager::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("light", light);
    fields("frame", frame);
    fields("shadow", shadow);
    fields("transitionController", transitionController);
    fields("onlyClickSteps", onlyClickSteps);
}

bool TutorialManager::CheckIfUnitIsHighlighted(const Ref<Unit>& unit) const {
    const Ref<RemoteDataController>& remote = RemoteDataController::Instance();
    // Without remote data the variation is an empty string, which does not match the step-by-step
    // one, so any highlighted piece may be tapped.
    const std::string variation = remote ? remote->GetTestVariationID(INTRO_TEST) : std::string();
    return IsTapAllowed(variation, highlightedUnits, unit);
}

// Depends on its arguments alone. With nothing highlighted no tap is allowed, which also keeps
// front() away from an empty list.
bool TutorialManager::IsTapAllowed(const std::string& variation, const std::vector<Ref<Unit>>& highlighted,
                                   const Ref<Unit>& unit) {
    if (highlighted.empty()) {
        return false;
    }
    // The step-by-step opening lets only the target through; every other opening lets any lit piece through.
    if (variation == INTRO_STEP_BY_STEP) {
        return highlighted.front() == unit;
    }
    return std::ranges::find(highlighted, unit) != highlighted.end();
}

// Points out one good move: the booster of the highest kind if the board has one, otherwise the
// largest group of pieces. It fills the list of masks but not highlightedUnits, so the hint does
// not change which taps a guided board accepts.
void TutorialManager::ShowHighlightUnits() {
    HideHighlightUnits();
    const Ref<UnitsController>& units = UnitsController::Instance();
    const Ref<GameManager> game = GameManager::Instance();
    if (!units || !game) {
        return;
    }
    std::vector<Ref<Unit>> candidates;
    Ref<Booster> best;
    for (const Ref<Unit>& unit : units->UnitsOnBoard()) {
        const Ref<Booster> booster = unit.As<Booster>();
        // The strict comparison keeps the first booster found among equals.
        if (booster && (!best || booster->Kind() > best->Kind())) {
            best = booster;
        }
    }
    if (best) {
        candidates.push_back(best);
    } else {
        size_t largest = 0;
        for (const auto& group : game->Groups()->ActiveGroups()) {
            // Groups of 3, 5 and 5 pieces give the first group of 5. An empty group is never
            // chosen, because the search starts from 0.
            if (group->units.size() > largest) {
                largest = group->units.size();
                candidates = group->units;
            }
        }
    }
    for (const Ref<Unit>& candidate : candidates) {
        const Ref<Node> object = ObjectPoolController::Instance()->GetObject(ObjectType::HighlightMask);
        // When the pool has no object, or one without a mask, that piece goes unmarked and the
        // others are still lit.
        if (const Ref<HighlightMask> mask = object ? object->Get<HighlightMask>() : nullptr) {
            activeHighlightMasks.push_back(mask);
            mask->SetTarget(candidate);
        }
    }
    if (const Ref<SpriteRenderer> glow = light ? light->Get<SpriteRenderer>() : nullptr) {
        light->SetActive(true);
        glow->SetColor(glow->GetColor().WithAlpha(0));
        // Two loops of one second take the glow from 0 to 0.3 and back, after which the masks go
        // too. Without a light the masks stay until the next call that hides them.
        Tween::Fade(glow, 0.3f, 1).SetLoops(2, LoopType::Yoyo).OnComplete(this, [this] { HideHighlightUnits(); });
    }
}

void TutorialManager::HideHighlightUnits() {
    if (const Ref<SpriteRenderer> glow = light ? light->Get<SpriteRenderer>() : nullptr) {
        // Killed first, so that the running glow can neither overwrite the transparency set next
        // nor hide a later hint when it completes.
        Tween::KillTarget(glow);
        glow->SetColor(glow->GetColor().WithAlpha(0));
        light->SetActive(false);
    }
    // Goes through a copy, so the loop holds even if resetting a mask changes the list.
    for (const Ref<HighlightMask>& mask : std::vector(activeHighlightMasks)) {
        mask->Reset();
    }
    activeHighlightMasks.clear();
}

} // namespace MiniGames::Match3
