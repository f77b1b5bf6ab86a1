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

const GalleryTour profileTour("profile", TourProfile);

} // namespace
