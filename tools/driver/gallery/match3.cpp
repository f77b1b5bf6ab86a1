#include "driver/gallery.h"
#include "engine/scene/scene.h"
#include "game/minigames/match3/game_manager.h"
#include "game/minigames/mini_game_system.h"
#include "game/minigames/mini_games_tab.h"

using namespace MiniGames;

namespace {

Ref<Match3::GameManager> Game() {
    return Match3::GameManager::Instance();
}

/// Thirty levels played: the match-3 card is open. Opens its level `level` from the tab.
void Enter(Gallery& gallery, int level) {
    gallery.Launch({.level = 31});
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
    gallery.Save("stamp", 1.1f);
    gallery.WaitFor("MiniGamePanel/Skip");
    gallery.Save("retry");
    for (int level = 1; level < 8; ++level) {
        Enter(gallery, level);
        gallery.Save(fmt::format("level-{}", level));
    }
}

const GalleryTour tour("match3", Tour);

} // namespace
