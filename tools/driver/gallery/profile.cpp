/*
 * Tours the player's profile and the account panels, both from the menu at level 24. TourProfile
 * picks an avatar and a random name, saves them and pictures the menu before and after.
 * TourAccounts shows the sign-in invitation, then signs in and goes as far as the question before
 * signing out, so its steps depend on their order.
 */
#include "driver/gallery.h"
#include "game/foundation/commands/command_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"

namespace {

void TourProfile(Gallery& gallery) {
    gallery.Launch({.level = 24});
    gallery.DismissPopUps();
    gallery.Save("menu-button");
    gallery.Tap("AvatarButton");
    gallery.WaitFor("UserInfoPanel/Save");
    gallery.WaitSeconds(1);
    gallery.Save("profile");
    gallery.Tap("UserInfoPanel/Grid/Avatars/AvatarObject");
    gallery.Tap("UserInfoPanel/NameEditing/Dice");
    gallery.Save("profile-picked");
    gallery.Tap("UserInfoPanel/Save");
    gallery.WaitUntilGone("UserInfoPanel");
    gallery.Save("menu-after");
}

void TourAccounts(Gallery& gallery) {
    gallery.Launch({.level = 24});
    gallery.DismissPopUps();
    // Offered once after level 42; opened here as the menu's flow opens it.
    const Ref<Panel> invitation = GameManager::Instance()->menuController->menuUIController->FacebookLoginPanel();
    // Goes through the main flow's queue, hence the wait for the panel before its picture.
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(invitation), true, true);
    gallery.WaitFor("FacebookLoginPanel/Login");
    gallery.Save("invitation", 2);
    gallery.Tap("FacebookLoginPanel/Close");
    gallery.WaitUntilGone("FacebookLoginPanel");
    gallery.Tap("SettingsButton");
    gallery.Tap("SaveProgress");
    gallery.WaitFor("SaveProgressPanel/Facebook/Toggle");
    gallery.Save("save-progress");
    // The first use of the toggle signs in, and the panel then closes by itself.
    gallery.Tap("SaveProgressPanel/Facebook/Toggle");
    gallery.WaitUntilGone("SaveProgressPanel");
    gallery.Tap("SaveProgress");
    // Now signed in, so the same toggle asks about signing out.
    gallery.Tap("SaveProgressPanel/Facebook/Toggle");
    gallery.WaitFor("SignOutPanel/Yes");
    // Long enough for the sign-in's "saved" message to fade from over the panel.
    gallery.Save("sign-out", 2.5f);
}

const GalleryTour profileTour("profile", TourProfile);
const GalleryTour accountsTour("accounts", TourAccounts);

} // namespace
