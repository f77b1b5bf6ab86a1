#include "driver/gallery.h"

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
    gallery.Tap("SettingsButton");
    gallery.Tap("SaveProgress");
    gallery.WaitFor("SaveProgressPanel/Facebook/Toggle");
    gallery.Save("save-progress");
    gallery.Tap("SaveProgressPanel/Facebook/Toggle");
    gallery.WaitUntilGone("SaveProgressPanel");
    gallery.Tap("SaveProgress");
    gallery.Tap("SaveProgressPanel/Facebook/Toggle");
    gallery.WaitFor("SignOutPanel/Yes");
    gallery.Save("sign-out");
}

const GalleryTour profileTour("profile", TourProfile);
const GalleryTour accountsTour("accounts", TourAccounts);

} // namespace
