/*
 * Runs the panels around a mini-game and the stamp shown over a lost level. The first panel takes
 * an entry or a retry form depending on whether the menu is present, and its buttons start the
 * game, put it off, skip it or return to the menu. The leave panel either sets the paused game
 * playing again or records a failure, ends the level and queues the first panel as a retry offer.
 * They keep little state of their own: progress, rewards and the current game come from
 * MiniGameSystem. The stamp listens to the game state signal, and its animation clip calls back
 * into the component.
 */
#include "game/minigames/mini_game_panels.h"

#include "engine/animation/tween.h"
#include "engine/text/text.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/economy/presentation/gift_area.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/commands/command_manager.h"
#include "game/level/loop/camera/camera_controller.h"
#include "game/level/loop/game_manager.h"
#include "game/minigames/common/mini_game_framework.h"
#include "game/minigames/common/sound_and_music.h"
#include "game/minigames/mini_game_system.h"
#include "game/startup/loading/loading_manager.h"

REGISTER_TYPE(MiniGames::MiniGamePanel);
REGISTER_TYPE(MiniGames::MiniGameLeavePanel);
REGISTER_TYPE(MiniGames::FailAnimation);

namespace MiniGames {

namespace {

constexpr char MENU_SCENE[] = "Menu";
constexpr int STAMP_DELAY_MS = 1000;
constexpr float GIVE_WAY_SECONDS = 0.3f;

void LoadMenu() {
    LoadingManager& loading = *LoadingManager::Instance();
    loading.LoadScene(MENU_SCENE, loading.MiniGameLoadingAnimator());
}

// A GameManager alone is not enough: it must also hold a menu controller. MiniGamePanel uses the
// answer to choose between its two forms.
bool IsInMenu() {
    const Ref<GameManager>& game = GameManager::Instance();
    return game && game->menuController;
}

} // namespace

void MiniGamePanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("headerText", headerText);
    fields.Required("referenceArt", referenceArt);
    fields.Required("description", description);
    fields.Required("skipButton", skipButton);
    fields.Required("actionButtonText", actionButtonText);
    fields.Required("skipButtonText", skipButtonText);
}

// The base opening is not awaited, so the form is filled and the level recorded without waiting
// for it to finish. MiniGameLeavePanel::Open does the reverse: it fills its content first and then
// awaits the base.
Task MiniGamePanel::Open(Action callback) {
    Panel::Open(std::move(callback));
    Initialize();
    MiniGameSystem::Instance()->SetLastDisplayedLevelForPanel();
    co_return;
}

// The skip button belongs to this class, so the base cannot clear it; a new button added here
// needs its own line.
void MiniGamePanel::RemoveAllListeners() {
    Panel::RemoveAllListeners();
    skipButton->RemoveAllListeners();
}

void MiniGamePanel::Initialize(Ref<MenuController>) {
    // The two forms bind the same buttons to different actions, and the entry form sets no cancel
    // action. Clearing first keeps a handler of the earlier form from surviving a switch.
    RemoveAllListeners();
    if (IsInMenu()) {
        SetEntryForm();
    } else {
        SetRetryForm();
    }
    MiniGameSystem& system = *MiniGameSystem::Instance();
    // CurrentGame also creates the game record when there is none, so it has to run before
    // currentGame is read from the data below. When it yields nothing, the panel keeps the texts
    // of its form but gets no art and counts no impression.
    if (!system.CurrentGame()) {
        return;
    }
    const std::shared_ptr<MiniGame> game = system.Data().currentGame;
    // The art and the description stay while the panel shows a game of the same kind and theme.
    if (!cachedMiniGame || !cachedMiniGame->IsSameGame(*game)) {
        SetUI();
    }
    // Shared ownership keeps the last shown game alive for the next comparison, even after the
    // system has dropped it from its data.
    cachedMiniGame = game;
    // Counts each filling of the panel, not each game; OnGameSkip reports the total.
    ++game->impressionCount;
}

// Expects a catalogue entry for the current index, as the info is used unchecked. Initialize calls
// this only after CurrentGame has returned a game.
void MiniGamePanel::SetUI() {
    const std::shared_ptr<MiniGameInfo> info = MiniGameSystem::Instance()->CurrentGameInfo();
    referenceArt->SetSprite(info->referenceImage);
    description->SetPhrase(info->descriptionKey);
}

void MiniGamePanel::SetEntryForm() {
    MiniGameSystem& system = *MiniGameSystem::Instance();
    headerText->SetPhrase(system.PanelSkipCount() == 0 ? "MiniGames/NewGameUnlocked" : "MiniGames/NewGame");
    actionButtonText->SetPhrase("Play");
    skipButtonText->SetPhrase("Later");
    // Without a cancel button, the form offers just playing or putting off, and putting off is
    // counted. That count picks the header above: the "unlocked" wording appears while it is 0.
    SetCancelButtonState(false);
    actionButton->SetOnClick(this, [this] {
        Close();
        MiniGameSystem::Instance()->Play();
    });
    skipButton->SetOnClick(this, [this] {
        MiniGameSystem::Instance()->IncreasePanelSkipCount();
        Close();
    });
}

void MiniGamePanel::SetRetryForm() {
    headerText->SetPhrase("Failed");
    actionButtonText->SetPhrase("Retry/LowerCase");
    skipButtonText->SetPhrase("Skip");
    SetCancelButtonState(true);
    actionButton->SetOnClick(this, [this] {
        Close();
        MiniGameSystem::Instance()->Play();
    });
    // Skipping gives up this game for good: OnGameSkip marks the level as played and moves on to
    // the next game. The level index is read from the running manager before the menu is loaded,
    // with 0 standing in when there is no manager.
    skipButton->SetOnClick(this, [this] {
        const Ref<Common::BaseGameManager>& manager = MiniGameSystem::Instance()->CurrentGameManager();
        MiniGameSystem::Instance()->OnGameSkip(manager ? manager->LevelIndex() : 0);
        Close();
        LoadMenu();
    });
    // Unlike the skip button, this leaves the index and the current game untouched, so the same
    // game can be tried later.
    cancelButton->SetOnClick(this, [this] {
        Close();
        LoadMenu();
    });
}

void MiniGameLeavePanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("giftArea", giftArea);
    fields.Required("quitButton", quitButton);
}

void MiniGameLeavePanel::Initialize(Ref<MenuController>) {
    actionButton->SetOnClick(this, [this] { ContinuePlaying(); });
    // Dismissing the panel means the same as choosing to go on, so the game does not stay paused
    // behind a closed panel.
    cancelButton->SetOnClick(this, [this] { ContinuePlaying(); });
    quitButton->SetOnClick(this, [this] { Quit(); });
}

Task MiniGameLeavePanel::Open(Action callback) {
    // Refilled at each opening, because the system keeps one panel instance while the current game
    // can change between openings.
    SetRewardsArea();
    co_await Panel::Open(std::move(callback));
}

void MiniGameLeavePanel::SetRewardsArea() {
    // Cleared before the lookup, so that without game info the area is empty instead of showing an
    // earlier reward.
    giftArea->Reset();
    if (const std::shared_ptr<MiniGameInfo> info = MiniGameSystem::Instance()->CurrentGameInfo()) {
        giftArea->Initialize(info->reward);
    }
}

void MiniGameLeavePanel::ContinuePlaying() {
    Close();
    MiniGameSystem::Instance()->ChangeCurrentGameState(Common::GameState::Playing);
}

void MiniGameLeavePanel::Quit() {
    MiniGameSystem& system = *MiniGameSystem::Instance();
    const Ref<Common::BaseGameManager>& manager = system.CurrentGameManager();
    // Quitting counts only from the paused state, so a tap in any other state neither records a
    // failure nor queues the retry panel.
    if (!manager || manager->State() != Common::GameState::Paused) {
        return;
    }
    system.OnGameFail(manager->LevelIndex(), manager->CompleteRatio());
    manager->ChangeGameState(Common::GameState::Lose | Common::GameState::GameEnded);
    // The system returns null when no panel template is set; the level still ends, but no retry is
    // offered.
    if (const Ref<Panel> retry = system.MiniGamePanel()) {
        CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(retry), true, false);
    }
}

void FailAnimation::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("animator", animator);
    fields("smokeParticle", smokeParticle);
    fields("mark", mark);
    // The clip finds these operations by name, so renaming one here means changing its event in
    // the clip too.
    fields.Operation("PlaySmokeParticle", [this] { PlaySmokeParticle(); });
    fields.Operation("OnComplete", [this] { OnComplete(); });
}

void FailAnimation::OnEnable() {
    Signals::MiniGames::Signal::OnGameStateChanged.Subscribe(this, &FailAnimation::OnGameStateChanged);
}

void FailAnimation::OnDisable() {
    Signals::MiniGames::Signal::OnGameStateChanged.Unsubscribe(this, &FailAnimation::OnGameStateChanged);
}

void FailAnimation::OnGameStateChanged(Common::GameState state) {
    // An exact comparison, not a flag test: Lose combined with further bits does not start the
    // stamp.
    if (state == Common::GameState::Lose) {
        PlayAfterDelay();
    }
}

Task FailAnimation::PlayAfterDelay() {
    // Waits 1000 ms before the stamp falls. The wait is bound to the component's lifetime, because
    // the animator is used right after it.
    co_await Delay(STAMP_DELAY_MS, Lifetime());
    animator->SetTrigger("Play");
}

// Runs at the clip's moment of impact, so sound, smoke and shake stay in step with the animation.
// Each part copes alone with what is absent: a general hammer sound replaces the stamp sound, and
// smoke or shake is left out.
void FailAnimation::PlaySmokeParticle() {
    if (const Ref<SoundAndMusic>& sound = SoundAndMusic::Instance()) {
        sound->PlayStampSound();
    } else {
        PlaySound(SoundEffectType::Hammer1);
    }
    if (smokeParticle) {
        smokeParticle->Play();
    }
    const Ref<GameManager>& game = GameManager::Instance();
    if (game && game->cameraController) {
        game->cameraController->Shake({0.3f, 0.3f}, 1, LoopType::Yoyo, 20);
    }
}

// Completes after the 0.3 second fade, so a caller can await it before showing something else;
// without a mark it completes at once.
Task FailAnimation::GiveWay() {
    if (mark) {
        co_await Tween::Fade(mark, 0, GIVE_WAY_SECONDS).Await(Lifetime());
    }
}

// The flag is lowered by the clip's own event, so a clip that loses its OnComplete call would
// leave it raised on the manager.
void FailAnimation::OnComplete() {
    if (const Ref<Common::BaseGameManager>& manager = MiniGameSystem::Instance()->CurrentGameManager()) {
        manager->isFinishAnimationActive = false;
    }
}

} // namespace MiniGames
