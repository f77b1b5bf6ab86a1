/*
 * Three tours play through rewarded ads, notifications and support, saving a picture at each stop.
 * Each of them launches the game on the same level and dismisses the pop-ups before it taps
 * anything. The constants at the end tie each function to the name of its tour.
 */
#include "driver/gallery.h"
#include "game/economy/game_economy.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/services/notifications/notification_panel.h"
#include "game/services/notifications/notification_system.h"

namespace {

// TourAds depends on this level twice: the level details have to offer the ad gift, and losses
// have to lead to the advice panel.
constexpr int LEVEL_WITH_GIFT_AND_ADVICE = 15;

// Waits for the ad screen to come before waiting for it to go. Without the first wait the second
// could end at once, before the ad has opened.
void WatchAd(Gallery& gallery, const std::string& button) {
    gallery.Tap(button);
    gallery.WaitFor("AdScreen");
    gallery.WaitUntilGone("AdScreen");
}

void TourAds(Gallery& gallery) {
    gallery.Launch({.level = LEVEL_WITH_GIFT_AND_ADVICE});
    gallery.DismissPopUps();
    gallery.Tap("PlayButton");
    // Between two turns of the gift's picture.
    gallery.Save("offer", 1.6f);
    // Tapped directly and not through WatchAd, which returns only after the ad screen has gone,
    // too late for a picture of the video.
    gallery.Tap("AdGift");
    gallery.Save("video", 2);
    gallery.WaitFor("RewardedAdGiftPanel");
    gallery.Save("gift");
    gallery.Tap("RewardedAdGiftPanel/Claim");
    gallery.Save("collected");

    gallery.Tap("LevelDetailsPanel/Play");
    gallery.LoseLevel();
    gallery.WaitFor("ContinuePanel/WatchAd");
    gallery.Save("continue", 1.6f);
    gallery.Tap("ContinuePanel/WatchAd");
    gallery.Save("ladder");
    WatchAd(gallery, "RewardedAdExtraMovePanel/Watch");
    gallery.Save("ladder-watched", 1.5f);
    // Playing on returns to the same level, so it can be lost a second time on the way to the
    // advice.
    gallery.Tap("RewardedAdExtraMovePanel/PlayOn");

    gallery.LoseLevel();
    // Closing the continue panel can bring up another one, so the loop watches for the advice and
    // doesn't count the closes.
    while (!gallery.IsVisible("PreLevelAdvicePanel")) {
        gallery.Tap("ContinuePanel/Close");
        gallery.WaitSeconds(1);
    }
    gallery.Save("advice");
}

void TourNotifications(Gallery& gallery) {
    using namespace Notifications;
    gallery.ShowBanners();
    gallery.Launch({.level = LEVEL_WITH_GIFT_AND_ADVICE});
    gallery.DismissPopUps();
    // Sets the count outright instead of adding to it, so it is 4 whatever the launch gave.
    GameEconomy::Instance()->SetItemCount(Gifts::ConsumableItemType::Life, Gifts::ConsumableItemAmountType::CountBased,
                                          4, CurrencyChangeSource::Debugger);
    gallery.Minimise(TimeSpan::FromHours(1));
    gallery.Save("banner");

    gallery.SetFailing("notifications-off", true);
    gallery.Minimise({});
    // The banner of the first half would otherwise lie over the panel in the next picture.
    gallery.WaitUntilGone("NotificationBanner");
    const auto panel =
        GameManager::Instance()->menuController->menuUIController->NotificationPanel().As<NotificationPanel>();
    // The panel is filled and shown by hand, so no real shortage of lives is needed.
    panel->Initialize(NotificationPanelTriggerType::OutOfLife);
    MenuCommands::ShowNow(panel);
    gallery.Save("panel-lives");
    // The remote data goes in before the second Initialize, so that the panel, still on show, is
    // filled again with the new setting in force.
    NotificationSystem::Instance()->SetRemoteData(R"({"panelClosedWithTextArea": 1})");
    panel->Initialize(NotificationPanelTriggerType::Level);
    gallery.Save("panel-text-area");
    gallery.Tap("NotificationPanel/TurnOn");
    gallery.Save("question");
    gallery.Tap("PermissionSheet/Allow");
}

void TourSupport(Gallery& gallery) {
    gallery.Launch({.level = LEVEL_WITH_GIFT_AND_ADVICE});
    gallery.DismissPopUps();
    gallery.Tap("SettingsButton");
    gallery.Tap("Support");
    gallery.Save("questions");
    gallery.Tap("Faq111");
    gallery.Save("answer");
    gallery.Tap("SupportScreen/Back");
    gallery.Tap("SupportScreen/Write");
    gallery.Tap("SupportScreen/Input");
    // The line break at the end acts as the return key; no send button is tapped.
    gallery.Type("Level 15 ate my last rocket!\n");
    gallery.Save("conversation");
}

const GalleryTour adsTour("services-ads", TourAds);
const GalleryTour notificationsTour("services-notifications", TourNotifications);
const GalleryTour supportTour("services-support", TourSupport);

} // namespace
