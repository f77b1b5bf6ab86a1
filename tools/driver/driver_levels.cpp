/*
 * Takes the running game to a level and through it: by the taps a player would make, by jumps
 * straight to a scene, and by shortcuts that end a level outright. Both ways into a level first
 * wait for loading to finish and end in WaitUntilPlaying. The methods that play, win or lose begin
 * with that same wait, so a script can call them while a level is still on its way. GiveUpLevel
 * belongs after LoseLevel, because it starts from the continue offer.
 */
#include "driver/bot.h"
#include "driver/script.h"
#include "driver/sight.h"
#include "engine/assets/scene_loader.h"
#include "engine/render/screen.h"
#include "game/level/content/goals/goal.h"
#include "game/level/content/level_data.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/input_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/level_ui/panels/level_details_panel.h"
#include "game/startup/loading/loading_manager.h"
#include "game/ui/panels/panel.h"

namespace {

/// Enough for the bot to win any level.
constexpr int PLENTY_OF_MOVES = 300;

// Only "win" reads its argument: "slowly" leaves the celebration running, and anything else taps
// it away. "play" prints its result, so a loss is an answer here and not an error.
const ScriptStep steps[] = {
    {"enter-level", [](Driver& driver, const std::string&) { driver.EnterLevel(); }},
    {"wait-playing", [](Driver& driver, const std::string&) { driver.WaitUntilPlaying(); }},
    {"dismiss", [](Driver& driver, const std::string&) { driver.DismissPopUps(); }},
    {"move", [](Driver& driver, const std::string&) { driver.PlayTurn(); }},
    {"waste", [](Driver& driver, const std::string&) { driver.WasteTurn(); }},
    {"play", [](Driver& driver, const std::string&) { fmt::print("{}\n", driver.PlayLevel() ? "won" : "lost"); }},
    {"win", [](Driver& driver, const std::string& how) { driver.WinLevel(how != "slowly"); }},
    {"lose", [](Driver& driver, const std::string&) { driver.LoseLevel(); }},
};

// The manager is checked before its members are read, since this is polled from the first frames
// on, when it may not exist yet.
bool IsSceneReady() {
    const std::string& scene = SceneLoader::ActiveName();
    return LoadingManager::Instance() && !LoadingManager::Instance()->isLoadingAnimationActive &&
           scene != LoadingManager::LOADING_SCENE && scene != GameRun::FIRST_SCENE;
}

/// Where to close what stands over the level's details: never the details' own close, which would leave the level
/// unopened.
std::optional<Vec2> GuidesClosePoint(const Sight& sight) {
    // The nearest panel above the button decides. A guide's panel nested inside the details
    // therefore still counts as the guide's, and a close button under no panel at all may be
    // tapped.
    const auto closesTheDetails = [](const Node& close) {
        for (const Node* above = close.ParentPointer(); above; above = above->ParentPointer()) {
            if (above->Get<Panel>()) {
                return bool(above->Get<LevelDetailsPanel>());
            }
        }
        return false;
    };
    for (const Ref<Node>& close : sight.FindAll("Close")) {
        if (!closesTheDetails(*close)) {
            if (const auto point = Sight::TapPointOf(*close)) {
                return point;
            }
        }
    }
    return std::nullopt;
}

bool HasStatus(GameStatus status) {
    return GameManager::Instance()->IsGameStatusMatch(status);
}

} // namespace

void Driver::DismissPopUps() {
    // The play button has to be free on three looks in a row, half a second apart, because the
    // next pop-up may follow a moment after the last one closes.
    constexpr float LOOK_SECONDS = 0.5f;
    constexpr int CALM_LOOKS = 3;
    constexpr Vec2 EMPTY_SPOT{40, 400};
    WaitForScene(LoadingManager::MENU_SCENE);
    int calmLooks = 0;
    for (float waited = 0; calmLooks < CALM_LOOKS; waited += LOOK_SECONDS) {
        if (waited > PATIENCE_SECONDS) {
            throw DriverError(fmt::format("The menu never comes free. These can be tapped: {}",
                                          fmt::join(Sight().TappableNames(), ", ")));
        }
        WaitSeconds(LOOK_SECONDS);
        const Sight sight;
        // One covered look starts the count again: free, free, covered, free leaves it at 1.
        calmLooks = sight.TapPointOf("PlayButton") ? calmLooks + 1 : 0;
        if (calmLooks == 0) {
            auto buttons = sight.TappableButtons();
            // The developer's corner is no pop-up's answer.
            std::erase_if(buttons, [](const Ref<Node>& button) { return button->Name() == "DebugOpener"; });
            const Vec2 onlyChoice = buttons.empty() ? EMPTY_SPOT : *Sight::TapPointOf(*buttons.front());
            // A pop-up's only answer may lead to another tab of the menu; its home tab leads back.
            TapAt(sight.TapPointOf("Close").value_or(sight.TapPointOf("HomeTab").value_or(onlyChoice)));
        }
    }
}

// Each refusal may bring up another warning in the same panel, so the loop taps its close once a
// second until the details show.
void Driver::GiveUpLevel() {
    WaitFor("ContinuePanel/Close");
    while (!IsVisible("LevelDetailsPanel")) {
        Tap("ContinuePanel/Close");
        WaitSeconds(1);
    }
}

void Driver::EnterScene(const std::string& scene) {
    WaitUntilTrue("the game to load", IsSceneReady);
    // A scene that is already active is left as it is, not loaded afresh.
    if (SceneLoader::ActiveName() != scene) {
        LoadingManager::Instance()->LoadScene(scene);
        WaitForScene(scene);
    }
}

void Driver::EnterLevel() {
    WaitUntilTrue("the game to load", IsSceneReady);
    // Only the menu needs a jump. Any other loaded scene is taken for the level itself.
    if (SceneLoader::ActiveName() == LoadingManager::MENU_SCENE) {
        const int number = LevelManager::Instance()->GetOriginalCurrentLevelIndex();
        EnterScene(LoadingManager::Instance()->GetLevelSceneName(number));
    }
    WaitUntilPlaying();
}

void Driver::OpenLevelFromMenu() {
    WaitUntilTrue("the game to load", IsSceneReady);
    if (SceneLoader::ActiveName() == LoadingManager::MENU_SCENE) {
        DismissPopUps();
        Tap("PlayButton");
        FollowTheDetailsGuides();
        Tap("LevelDetailsPanel/Play");
    }
    WaitUntilPlaying();
}

// Looks up to 20 times, about ten seconds, and taps nothing once the play button is free. Running
// out of looks throws nothing; the caller's own tap on the button then does the waiting.
void Driver::FollowTheDetailsGuides() {
    constexpr int MOST_LOOKS = 20;
    constexpr float LOOK_SECONDS = 0.5f;
    WaitFor("LevelDetailsPanel/Play");
    for (int look = 0; look < MOST_LOOKS; ++look) {
        // What shows now is what the look acts on: a guide that has just ended leaves the play button free, and the
        // details' own buttons with it, of which none is a guide's answer.
        const Sight sight;
        if (sight.TapPointOf("LevelDetailsPanel/Play")) {
            return;
        }
        // A single tappable button is the one the guide points at. With several or none, a close
        // button outside the details is tried, and failing that the look just passes.
        if (const auto buttons = sight.TappableButtons(); buttons.size() == 1) {
            TapNode(buttons.front());
        } else if (const auto close = GuidesClosePoint(sight)) {
            TapAt(*close);
        }
        WaitSeconds(LOOK_SECONDS);
    }
}

void Driver::WaitUntilPlaying() {
    WaitUntilTrue("a level to begin", [] {
        // The order matters: the game's status is asked for only once a scene other than the menu
        // has loaded.
        return IsSceneReady() && SceneLoader::ActiveName() != LoadingManager::MENU_SCENE &&
               !HasStatus(GameStatus::Finished);
    });
    Bot(*this, options.seed).WaitForTurn();
}

void Driver::PlayTurn() {
    WaitUntilPlaying();
    Bot(*this, options.seed).PlayTurn();
}

void Driver::WasteTurn() {
    WaitUntilPlaying();
    Bot(*this, options.seed).WasteTurn();
}

bool Driver::PlayLevel() {
    WaitUntilPlaying();
    // With seed 1 the first play thinks with 1 and the second with 2. Single turns use the plain
    // seed and do not advance the count.
    return Bot(*this, options.seed + levelPlays++).PlayToEnd();
}

void Driver::WinLevel(bool skipsCelebration) {
    WaitUntilPlaying();
    // In this mode the bot plays the level out with ample moves instead of having its goals
    // filled. Its verdict is not read: a lost play shows as the wait for the win running out.
    if (GameManager::Instance()->gameMode == GameMode::Watery) {
        InputManager::Instance()->SetMovesLeft(PLENTY_OF_MOVES);
        PlayLevel();
    } else {
        for (const std::shared_ptr<Goal>& goal : LevelManager::Instance()->GetCurrentLevel()->goals) {
            while (!goal->IsCompleted()) {
                goal->UpdateScore(true);
            }
        }
        // Filling the goals does not wait for a move to end, so the manager is told to look at the
        // result now.
        GameManager::Instance()->CheckGameState();
    }
    WaitUntilTrue("the win", [] { return HasStatus(GameStatus::Success); });
    if (skipsCelebration && GameManager::Instance()->gameMode == GameMode::Classic) {
        WaitUntilTrue("the celebration", [] { return GameManager::Instance()->IsFinishAnimationPlaying(); });
        TapAt(Screen::Size() / 2.0f);
    }
}

void Driver::LoseLevel() {
    WaitUntilPlaying();
    // Takes away exactly the moves that are left, then refreshes the counter on screen before the
    // manager judges the level.
    InputManager::Instance()->DecreaseMoveCount(InputManager::Instance()->GetMovesLeft(), false);
    GameManager::Instance()->gameUIController->UpdateMoves(false);
    GameManager::Instance()->CheckGameState();
    WaitUntilTrue("the loss", [] { return HasStatus(GameStatus::Fail); });
}
