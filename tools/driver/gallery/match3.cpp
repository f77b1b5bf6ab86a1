#include "driver/gallery.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/minigames/match3/game_manager.h"
#include "game/minigames/match3/tutorial_manager.h"
#include "game/minigames/mini_game_system.h"
#include "game/minigames/mini_games_tab.h"
#include "game/startup/loading/loading_manager.h"

using namespace MiniGames;

namespace {

Ref<Match3::GameManager> Game() {
    return Match3::GameManager::Instance();
}

/// Thirty levels played: the match-3 card is open. Opens its level `level` from the tab.
void Enter(Gallery& gallery, int level, int mainLevel = 31) {
    gallery.Launch({.level = mainLevel});
    gallery.DismissPopUps();
    MiniGamesData& data = MiniGameSystem::Instance()->Data();
    for (int earlier = 0; earlier < level; ++earlier) {
        data.AddToPlayedLevels(Type::Match3, earlier);
    }
    gallery.Tap("MiniGamesTab");
    gallery.WaitSeconds(1);
    gallery.TapNode(Scene::FindFirst<MiniGameItemUI>()->node->Find("Play"));
    gallery.WaitForScene("Match3");
    gallery.WaitUntilTrue("the board", [] { return Game() && Game()->State() != Common::GameState::Starting; });
}

void Tour(Gallery& gallery) {
    Enter(gallery, 0);
    gallery.WaitUntilTrue("the lesson", [] { return Game()->State() == Common::GameState::Paused; });
    gallery.Save("lesson", 1.2f);
    gallery.TapAt({540, 300});
    gallery.WaitUntilTrue("play", [] { return Game()->State() == Common::GameState::Playing; });
    gallery.Save("board");
    // Idle for a while: the hint lights the largest group.
    gallery.WaitSeconds(5.5f);
    gallery.Save("hint", 0.4f);
    for (const auto& group : Game()->Groups()->ActiveGroups()) {
        if (group->units.size() >= 4) {
            gallery.TapWorld(group->units.front()->node->Position());
            break;
        }
    }
    gallery.Save("cascade", 0.25f);
    gallery.Save("rocket", 1);
    // The clock runs out: the stamp, then the retry panel.
    gallery.WaitUntilTrue("the loss", [] { return Common::Contains(Game()->State(), Common::GameState::Lose); });
    // The stamp drops from three times its size: the picture is of the stamp once it has landed.
    gallery.WaitUntilTrue("the stamp to land", [&gallery] {
        const Ref<Node> mark = gallery.FindVisible("Stamp/Mark");
        return mark && mark->Get<CanvasGroup>()->Alpha() > 0.99f && mark->LocalScale().x < 1.01f;
    });
    gallery.Save("stamp", 0.1f);
    gallery.WaitFor("MiniGamePanel/Skip");
    gallery.Save("retry");
    for (int level = 1; level < 8; ++level) {
        Enter(gallery, level);
        gallery.Save(fmt::format("level-{}", level));
    }
}

/// Taps a booster, else the largest group that serves a goal, until the board is won.
void PlayToTheWin(Gallery& gallery) {
    for (int taps = 0; taps < 400 && !Common::Contains(Game()->State(), Common::GameState::Win); ++taps) {
        if (Game()->State() == Common::GameState::Playing) {
            Ref<Match3::Unit> best;
            size_t largest = 0;
            for (const auto& group : Game()->Groups()->ActiveGroups()) {
                size_t score = group->units.size();
                for (const auto& goal : Game()->LevelData().Goals()) {
                    const bool serves =
                        goal->GetGoalIdentity().Hash() == group->units.front()->GetUnitIdentity().Hash();
                    score += serves && !goal->IsCompleted() ? 10 : 0;
                }
                if (score > largest) {
                    largest = score;
                    best = group->units.front();
                }
            }
            for (const auto& unit : Match3::UnitsController::Instance()->UnitsOnBoard()) {
                if (unit.As<Match3::Booster>()) {
                    best = unit;
                }
            }
            if (best) {
                gallery.TapWorld(best->node->Position());
            }
        }
        gallery.WaitSeconds(0.15f);
    }
}

/// Each themed card's story while the clock runs, and its ending after a win.
void Themes(Gallery& gallery) {
    for (const auto& [mainLevel, name] : {std::pair{61, "saw"}, {71, "fire"}}) {
        Enter(gallery, 0, mainLevel);
        gallery.WaitSeconds(1.2f);
        if (Game()->State() == Common::GameState::Paused) {
            gallery.Save(fmt::format("{}-lesson", name));
            gallery.TapAt({540, 300});
        }
        gallery.WaitUntilTrue("play", [] { return Game()->State() == Common::GameState::Playing; });
        gallery.WaitSeconds(8);
        gallery.Save(fmt::format("{}-help", name), 0.5f);
        PlayToTheWin(gallery);
        gallery.WaitUntilTrue("the win", [] { return Game()->isFinishAnimationActive; });
        gallery.Save(fmt::format("{}-won", name), 2.5f);
        gallery.TapAt({540, 1200});
        gallery.Save(fmt::format("{}-ending", name), 1.6f);
    }
}

/// A plain board won: the rescued friend on the win screen, the rescue, and the tab collecting the win.
void Won(Gallery& gallery) {
    Enter(gallery, 0);
    gallery.WaitUntilTrue("the lesson", [] { return Game()->State() == Common::GameState::Paused; });
    // The lesson takes a touch once it has been read for a second.
    gallery.WaitSeconds(1.2f);
    gallery.TapAt({540, 300});
    gallery.WaitUntilTrue("play", [] { return Game()->State() == Common::GameState::Playing; });
    PlayToTheWin(gallery);
    gallery.WaitUntilTrue("the win", [] { return Game()->isFinishAnimationActive; });
    gallery.Save("won", 2.5f);
    gallery.TapAt({540, 900});
    gallery.Save("rescue", 0.4f);
    gallery.WaitForScene("Menu");
    gallery.WaitUntilTrue("the tab", [] {
        const Ref<MenuUIController> menu = Scene::FindFirst<MenuUIController>();
        return menu && menu->activeTabType == MenuTabType::MiniGames;
    });
    gallery.Save("collect", 0.8f);
}

/// The first step of each opening board, in the step-by-step variation's order.
void Opening(Gallery& gallery) {
    gallery.Launch({.level = 5});
    gallery.DismissPopUps();
    for (const auto& [board, name] : {std::pair{1, "crates"}, {2, "cross"}}) {
        *Match3::TutorialManager::openingLevelNumber = board;
        LoadingManager::Instance()->LoadScene("Match3Opening");
        gallery.WaitSeconds(1);
        gallery.WaitForScene("Match3Opening");
        gallery.WaitUntilTrue("the first step", [] {
            return Game() && Game()->Tutorial()->IsActive() && !Game()->Tutorial()->highlightedUnits.empty() &&
                   !LoadingManager::Instance()->isLoadingAnimationActive;
        });
        gallery.Save(fmt::format("opening-{}", name), 0.6f);
        if (board == 1) {
            // The first pop leads to the goals, which wait for a touch anywhere.
            gallery.TapWorld(Game()->Tutorial()->highlightedUnits.front()->node->Position());
            gallery.WaitUntilTrue("the goals",
                                  [] { return Scene::Find("Match3Canvas/SafeArea/Top/Goals/Arrow")->IsActiveSelf(); });
            gallery.Save("opening-goals", 1.2f);
        }
    }
    // The last board, which here has no steps: the friend speaks, and the pieces turn into bubbles.
    *Match3::TutorialManager::openingLevelNumber = 3;
    LoadingManager::Instance()->LoadScene("Match3Opening");
    gallery.WaitSeconds(1);
    gallery.WaitForScene("Match3Opening");
    gallery.WaitUntilTrue("the friend", [] { return Scene::Find("Match3Canvas/Dialog/PopUp")->IsActiveSelf(); });
    gallery.Save("opening-transition", 0.7f);
    gallery.WaitUntilTrue("the bubbles", [] { return Match3::UnitsController::Instance()->UnitsOnBoard().empty(); });
    gallery.Save("opening-bubbles", 1.2f);
}

const GalleryTour tour("match3", Tour);
const GalleryTour themes("match3-themes", Themes);
const GalleryTour opening("match3-opening", Opening);
const GalleryTour won("match3-won", Won);

} // namespace
