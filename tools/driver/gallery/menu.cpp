/*
 * Tours the menu: startup and its error panels, the tabs at several player levels, single panels,
 * and the path of a player who has finished the levels. OpenMenu launches and hands back the
 * menu's controller for tours that open panels directly, while OpenMenuAsAPlayer switches on what
 * a player would meet and then closes the pop-ups. Each launch starts the game again, so a
 * controller has to be fetched after the launch it is used in. The veteran tour instead writes to
 * the stored preferences and restarts to have them read.
 */
#include "driver/gallery.h"
#include "driver/race_rules.h"
#include "game/economy/game_economy.h"
#include "game/economy/lives/life_system.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/stored_record.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/menu_controller.h"
#include "game/menu/panels/information_panel.h"
#include "game/menu/panels/settings_full_screen_panel.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/startup/assets/download_operation_result.h"
#include "game/startup/force_update.h"

namespace {

// Narrower for its height than the 9:16 that OpenMenu uses by default, to show how the layout
// stretches.
constexpr Vec2 TALL{9, 20};
/// Signed in with the server, which the avatars of the rewards come from.
constexpr int VETERAN_LEVEL = 27;
constexpr int VETERAN_REPLAYS = 8123;

// The wait matters: the controller is reached through GameManager and its menuController, which
// are dereferenced without a check, so the menu has to be up first.
MenuUIController& OpenMenu(Gallery& gallery, Vec2 display = {9, 16}, int level = 6) {
    gallery.Launch({.level = level, .display = display});
    gallery.WaitUntilTrue("the menu", [&] { return gallery.CanTap("PlayButton"); });
    return *GameManager::Instance()->menuController->menuUIController;
}

/// The whole menu as a player meets it, with everything on, once what it shows by itself has been closed.
void OpenMenuAsAPlayer(Gallery& gallery, Vec2 display, int level) {
    // The options are filled in before Launch, which takes them as a whole; the level and display
    // set here go along with what ShowAllThatAPlayerMeets turns on.
    Driver::Options options{.level = level, .display = display};
    options.ShowAllThatAPlayerMeets();
    gallery.Launch(options);
    gallery.DismissPopUps();
}

void TourStartup(Gallery& gallery) {
    gallery.Launch({});
    gallery.Save("consent");
    gallery.Tap("Accept");
    gallery.Save("loading", 0.2f);
    gallery.WaitFor("CloudCover");
    gallery.Save("cover", 0.15f);
    gallery.Launch({.level = 6, .display = TALL});
    gallery.Save("tall", 0.8f);

    // A fresh launch at the default display, so that the error panels don't appear on the tall
    // one.
    OpenMenu(gallery);
    GameManager::Instance()->gameUIController->ShowErrorPanel(DownloadOperationResult::ConnectionError, true);
    gallery.Save("no-connection");
    GameManager::Instance()->gameUIController->ShowErrorPanel(DownloadOperationResult::FreeSpaceError, true);
    gallery.Save("no-space");
    ForceUpdate::OnForceUpdateRequired();
    gallery.Save("forced-update");
}

void TourTabs(Gallery& gallery) {
    OpenMenuAsAPlayer(gallery, TALL, 6);
    gallery.Save("tall");
    for (const int level : {6, 30, 45, 60}) {
        OpenMenuAsAPlayer(gallery, {9, 16}, level);
        // The enum's names serve both as node names and as picture names: MiniGames at level 30
        // taps "MiniGamesTab" and saves "30-MiniGames". A new tab type joins the tour by itself,
        // provided its button follows that pattern.
        for (const MenuTabType tab : EnumValues<MenuTabType>()) {
            gallery.Tap(EnumName(tab) + "Tab");
            gallery.Save(fmt::format("{}-{}", level, EnumName(tab)));
        }
    }
}

void TourPanels(Gallery& gallery) {
    MenuUIController& menu = OpenMenu(gallery);
    // Skips the menu's own conditions for showing a panel, and leaves it 2.5 seconds to come to
    // rest before the picture.
    const auto show = [&](const std::string& name, const Ref<Panel>& panel) {
        MenuCommands::ShowNow(panel);
        gallery.Save(name, 2.5f);
    };
    show("settings", menu.SettingsFullScreenPanel());
    gallery.Tap("Social/Follow");
    gallery.Save("follow");
    gallery.Tap("SocialFollowPanel/Close");
    show("rate-us", menu.RateUsPanel());
    gallery.Tap("RateUsPanel/Reject");
    gallery.Save("feedback");
    // The panel gets its texts from these keys, so they are set before it is shown.
    menu.InformationPanel()->InitializeWithKeys("FreeLives/Title", "FreeLives/JoinTeam");
    show("information", menu.InformationPanel());
    show("life-invitation", menu.UserLifePanel());
    show("new-levels", menu.NewLevelsPanel());

    // Gives the lives the ids 1, 2 and 3, and then serves as the number of lives to take below.
    int lifeId = 0;
    for (const char* sender : {"Mira", "Captain Pop", "Olaf"}) {
        LifeSystem::Instance()->GetLifeData().userLifeInfos.push_back(
            {.userLifeId = ++lifeId, .fromNickname = sender, .status = ZubZorphAPI::Models::LifeStatus::Active});
    }
    // The same panel as in "life-invitation", now with three lives waiting in it.
    show("life-inbox", menu.UserLifePanel());

    // Room for every life that waits, so that each is taken.
    GameEconomy::Instance()->SetItemCount(Gifts::ConsumableItemType::Life, Gifts::ConsumableItemAmountType::CountBased,
                                          1, CurrencyChangeSource::Debugger);
    for (int taken = 0; taken < lifeId; ++taken) {
        gallery.Tap("UserLifePanel/Take");
    }
    gallery.Save("life-inbox-emptied", 1);
}

/// A signed-in player who has beaten every level and thousands of replays: the thank-you comes first, then the
/// bonus stages.
void TourVeteran(Gallery& gallery) {
    // The remote calendar's events would greet a player of this level first.
    gallery.Launch({.level = VETERAN_LEVEL, .prepare = RunNoRemoteEvents});
    gallery.DismissPopUps();
    // Read from the running game, so the values below still fit when levels are added: a count of
    // 100 stores 100 as the last submitted level and 8100 as the collected special one.
    const int levelCount = UserDataController::Instance()->levelCount;
    QZPlayerPrefs::SetInt(PlayerprefKeys::lastSubmittedLevel, levelCount);
    QZPlayerPrefs::SetInt(PlayerprefKeys::ultimateModeLevelIndex, VETERAN_REPLAYS);
    QZPlayerPrefs::SetRecord(PlayerprefKeys::collectedSpecialLevelIndexes, std::vector{levelCount + 8000});
    // The values above were written while the game was running; the restart lets it start up with
    // them, which brings the reward panel.
    gallery.Restart();
    gallery.WaitFor("UltimateModeRewardPanel");
    gallery.Save("special-reward", 2.5f);
    gallery.Tap("UltimateModeRewardPanel");
    // An avatar among the rewards is offered for use first.
    gallery.WaitUntilTrue("the next panel", [&] {
        return gallery.IsVisible("BonusModeInfoPanel") || gallery.CanTap("AvatarClaimPanel/Footer/Later");
    });
    // The wait above ends on either panel, so the avatar's steps run only if an avatar is offered.
    if (gallery.IsVisible("AvatarClaimPanel")) {
        gallery.Save("avatar", 1.5f);
        gallery.Tap("AvatarClaimPanel/Footer/Later");
    }
    gallery.WaitFor("BonusModeInfoPanel");
    gallery.Save("bonus-mode", 2.5f);
    gallery.Tap("BonusModeInfoPanel");
    gallery.DismissPopUps();
    gallery.Save("bonus-home", 2.5f);
}

const GalleryTour startupTour("startup", TourStartup);
const GalleryTour tabTour("menu-tabs", TourTabs);
const GalleryTour panelTour("menu-panels", TourPanels);
const GalleryTour veteranTour("menu-veteran", TourVeteran);

} // namespace
