#include "driver/gallery.h"
#include "game/economy/game_economy.h"
#include "game/foundation/commands/command_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/ui/panels/panel.h"
#include "game/ui/widgets/guide_hand_controller.h"

namespace {

/// Long enough for the hand to arrive, and past the mascot's first blink in the guide's box.
constexpr float HAND_SETTLE_SECONDS = 1.7f;

void FollowHand(Gallery& gallery, const std::string& picture) {
    gallery.WaitUntilTrue("the hand", [] { return GuideHandController::Instance()->PointedPosition().has_value(); });
    gallery.Save(picture, HAND_SETTLE_SECONDS);
    gallery.TapWorld(*GuideHandController::Instance()->PointedPosition());
    gallery.WaitSeconds(0.2f);
}

void TourStarterLevels(Gallery& gallery) {
    gallery.Launch({.level = 1});
    gallery.WaitForScene("Level-1");
    FollowHand(gallery, "1-group");
    gallery.WaitFor("InputDisabler");
    gallery.Save("1-goals", 1.5f);
    gallery.Tap("InputDisabler");
    FollowHand(gallery, "1-large-group");
    FollowHand(gallery, "1-rocket");
    gallery.WinLevel();
    for (const char* picture : {"2-large-group", "2-between", "2-cross-rocket"}) {
        FollowHand(gallery, picture);
    }
    gallery.WinLevel();
    FollowHand(gallery, "3-between");
    FollowHand(gallery, "3-bomb");
}

void TourPowerUp(Gallery& gallery, int level, const std::vector<std::string>& pictures) {
    gallery.Launch({.level = level});
    gallery.EnterScene(fmt::format("Level-{}", level));
    for (const std::string& picture : pictures) {
        FollowHand(gallery, picture);
    }
}

void TourPanels(Gallery& gallery) {
    gallery.Launch({.level = 8});
    gallery.DismissPopUps();
    gallery.Tap("PlayButton");
    gallery.WaitFor("BoosterNote");
    gallery.Save("boosters");

    gallery.Launch({.level = 6});
    gallery.EnterLevel();
    gallery.TapAt({20, 1000});
    GameEconomy::Instance()->CollectItem(Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::ExtraMoves, 1), {});
    gallery.LoseLevel();
    gallery.WaitFor("DialogBox");
    gallery.Save("voucher", 3);
    // While the voucher is explained, playing on is the only answer, and the continue panel would outlast a change of
    // scene.
    gallery.Tap("ContinuePanel/PlayOn");
    gallery.WaitUntilPlaying();

    gallery.EnterScene("Menu");
    gallery.DismissPopUps();
    const Ref<Panel> panel = GameManager::Instance()->menuController->menuUIController->PowerUpTutorialPanel();
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(panel), true, false);
    gallery.Save("power-up-panel");
    gallery.Tap("Claim");
    gallery.DismissPopUps();
}

void TourTutorials(Gallery& gallery) {
    TourStarterLevels(gallery);
    TourPowerUp(gallery, 6, {"hammer-button", "hammer-target"});
    TourPowerUp(gallery, 9, {"strike-button", "strike-target"});
    TourPowerUp(gallery, 12, {"shuffle-button", "shuffle-target", "shuffle-group"});
    TourPanels(gallery);
}

/// The street's introduction after level 4: Zub's greeting, the places to build, and the send-off.
void TourIntro(Gallery& gallery) {
    gallery.Launch({.level = 4});
    gallery.EnterLevel();
    gallery.WinLevel();
    gallery.Tap("SuccessPanel/Continue");
    // Zub types his lines out; the picture waits for the whole greeting, when the continue marker shows.
    gallery.WaitUntilTrue("Zub's whole greeting", [&gallery] { return gallery.CanPress("IntroDialog/Continue"); });
    gallery.Save("intro-greeting", 0.5f);
    gallery.TapAt({576, 1500});
    gallery.Tap("IntroDialog/Continue");
    gallery.WaitFor("IntroDialog/Places/Markers/Bench");
    gallery.Save("intro-places", 0.6f);
    gallery.WaitFor("IntroDialog/Build/Bubble/Message");
    gallery.Save("intro-build", 3);
}

const GalleryTour tour("tutorials", TourTutorials);
const GalleryTour intro("tutorials-intro", TourIntro);

} // namespace
