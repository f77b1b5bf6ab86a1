#include "driver/gallery.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/minigames/mini_game_system.h"
#include "game/minigames/pullthepin/pull_the_pin.h"

using namespace MiniGames;

namespace {

Ref<PullThePin::GameManager> Game() {
    return PullThePin::GameManager::Instance();
}

/// Comes back from the level that unlocks the first game: the offer.
void ReachTheUnlock(Gallery& gallery) {
    gallery.Launch({.level = 12});
    gallery.DismissPopUps();
    gallery.EnterLevel();
    gallery.WinLevel();
    gallery.Tap("SuccessPanel/Continue");
    gallery.WaitFor("MiniGamePanel/Action");
}

void EnterPullThePin(Gallery& gallery) {
    gallery.Tap("MiniGamePanel/Action");
    gallery.WaitForScene("PullThePin");
    gallery.WaitUntilTrue("the level to be playing",
                          [] { return Game() && Game()->State() == Common::GameState::Playing; });
}

void Pull(Gallery& gallery, const std::string& pin) {
    gallery.TapWorld(gallery.WaitFor(pin)->Find("Handle")->Position());
}

/// The offer, the lesson with its hand, a pulled pin and the coins pouring, the tab collecting the win.
void Tour(Gallery& gallery) {
    ReachTheUnlock(gallery);
    gallery.Save("offer");
    EnterPullThePin(gallery);
    gallery.Save("start", 0.5f);
    gallery.WaitSeconds(7.2f);
    gallery.Save("hint", 0.6f);
    Pull(gallery, "PinA");
    gallery.Save("pulled", 0.3f);
    gallery.Save("pour", 0.5f);
    gallery.WaitUntilTrue("the counter to turn green", [] {
        const auto zone = Scene::FindFirst<PullThePin::Gameplay::TargetZone>();
        return zone && zone->IsTargetReached();
    });
    gallery.Save("filled", 0.4f);
    gallery.WaitForScene("Menu");
    gallery.WaitUntilTrue("the tab", [] {
        const Ref<MenuUIController> menu = Scene::FindFirst<MenuUIController>();
        return menu && menu->activeTabType == MenuTabType::MiniGames;
    });
    gallery.Save("token", 0.8f);
    gallery.WaitUntilTrue("the collection", [] { return !MiniGameSystem::Instance()->IsReadyToCollectReward(); });
    // A new player is led on to the next level; the tab behind shows the next game, waiting for more levels.
    gallery.WaitFor("LevelDetailsPanel/Close");
    gallery.Save("lead-on");
    gallery.Tap("LevelDetailsPanel/Close");
    gallery.WaitUntilGone("LevelDetailsPanel");
    gallery.Save("unlocked");
    gallery.Tap("MiniGamesPage/TitleBar/Info");
    gallery.WaitFor("MiniGamesPage/MiniGamesInfoPanel/Hint");
    gallery.Save("info", 1.5f);
}

/// A wrong pin lets the coins fall into the lava: the stamp, then the panel that offers another try.
void Lost(Gallery& gallery) {
    ReachTheUnlock(gallery);
    MiniGameSystem::Instance()->Data().AddToPlayedLevels(Type::PullThePin, 0);
    EnterPullThePin(gallery);
    gallery.Save("start", 0.5f);
    Pull(gallery, "Gate");
    gallery.Save("pour", 0.8f);
    gallery.WaitUntilTrue("the stamp to land", [&gallery] {
        const Ref<Node> mark = gallery.FindVisible("Stamp/Mark");
        return mark && mark->Get<CanvasGroup>()->Alpha() > 0.99f && mark->LocalScale().x < 1.01f;
    });
    gallery.Save("stamp", 0.1f);
    gallery.WaitFor("MiniGamePanel/Skip");
    gallery.Save("retry");
}

const GalleryTour tour("mini-games", Tour);
const GalleryTour lost("mini-games-lost", Lost);

} // namespace
