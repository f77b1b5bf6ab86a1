#include "driver/gallery.h"
#include "engine/core/json.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/ui/image.h"
#include "game/economy/game_economy.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/shop/daily_offers/time_based_offer_item_ui.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/shop/store/store_controller.h"

namespace {

constexpr Vec2 ANYWHERE{20, 1000};

void OpenStoreTab(Gallery& gallery, int level) {
    gallery.Launch({.level = level});
    gallery.DismissPopUps();
    gallery.Tap("StoreTab");
}

void TourStore(Gallery& gallery) {
    OpenStoreTab(gallery, 5);
    // The gold comes first; the section's button brings the bundles up.
    gallery.Tap("BundlesButton");
    gallery.Save("bundles");
    gallery.Tap("Bundle2/Buy");
    gallery.WaitFor("StoreSheet/Buy");
    gallery.Save("sheet");
    gallery.Tap("StoreSheet/Cancel");
    gallery.Save("cancelled");
    gallery.Tap("PurchaseFailPanel/Ok");
    gallery.Tap("GoldButton");
    gallery.Save("gold");
    gallery.Tap("BundlesButton");
    gallery.Tap("Bundle2/Buy");
    gallery.Tap("StoreSheet/Buy");
    gallery.Save("success", 3);
    gallery.TapAt(ANYWHERE);
    gallery.Save("flight", 0.6f);
}

/// What the page opens on before the daily offers unlock, when they do and later, with all that a player meets on;
/// and the daily offers, one tap away.
void TourOpening(Gallery& gallery) {
    for (const int level : {30, 45, 60}) {
        Driver::Options options{.level = level};
        options.ShowAllThatAPlayerMeets();
        gallery.Launch(options);
        gallery.DismissPopUps();
        gallery.Tap("StoreTab");
        gallery.Save(fmt::format("level-{}", level));
        gallery.Tap("DailyButton");
        gallery.Save(fmt::format("level-{}-daily", level));
    }
}

void TourBadges(Gallery& gallery) {
    OpenStoreTab(gallery, 60);
    InAppPurchaseController::Instance()->fakePrices = true;
    InAppPurchaseController::Instance()->SetBadgeType("Discount");
    StoreController::Instance()->TryToHighlightInAppProducts();
    gallery.Tap("BundlesButton");
    gallery.Save("discounts");
    gallery.Tap("GoldButton");
    gallery.Save("doubled");
}

void TourCards(Gallery& gallery) {
    gallery.Launch({.level = 5});
    gallery.DismissPopUps();
    gallery.EnterLevel();
    gallery.LoseLevel();
    gallery.WaitFor("ExtraMoveCard");
    gallery.Save("extra-moves", 2);
    gallery.Tap("LevelGold");
    gallery.Save("in-level");
}

void TourLifeCard(Gallery& gallery) {
    gallery.Launch({.level = 5});
    gallery.DismissPopUps();
    GameEconomy::Instance()->CollectItem(Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::Life, -5),
                                         CurrencyChangeSource::Debugger);
    gallery.Tap("PlayButton");
    gallery.Tap("LevelDetailsPanel/Play");
    gallery.Save("card");
}

const GalleryTour store("store", TourStore);
const GalleryTour opening("store-opening", TourOpening);
const GalleryTour badges("store-badges", TourBadges);
const GalleryTour cards("store-continue", TourCards);
const GalleryTour lives("store-lives", TourLifeCard);

/// The daily offers: an item for gold and one for a video beside the spin, and the gold section's gift.
void TourDailyOffers(Gallery& gallery) {
    OpenStoreTab(gallery, 60);
    gallery.Tap("GoldButton");
    gallery.Save("free-gift", 1);
    gallery.Tap("FreeOffer/Claim");
    gallery.Save("free-gift-claimed", 1);
    gallery.Tap("DailyButton");
    gallery.Save("daily", 1);
    gallery.Tap("GoldOffer/Claim");
    gallery.Save("daily-bought", 1);
}

/// With rewarded videos on, the item for a video shows beside the gold deal.
void TourDailyVideo(Gallery& gallery) {
    constexpr char videos[] = R"({"adRemoteData": [{"tier": 7, "isAdsActive": true, "isRewardedAdActive": true,
        "rewardedAdTypeDataList": [{"rewardedAdType": 2, "watchableAdLimit": 1}]}]})";
    gallery.Launch({.level = 60, .prepare = [videos] {
                        Files::Write(Paths::Data() / "remote_config.json",
                                     Json::Write(std::map<std::string, std::string>{{"AdRemoteData", videos}}));
                    }});
    gallery.DismissPopUps();
    gallery.WaitUntilTrue("a video", [] { return RewardedAdOfferItemUI::IsRewardedAdReady(); });
    gallery.Tap("StoreTab");
    gallery.Tap("DailyButton");
    gallery.WaitFor("AdOffer/Claim");
    gallery.Save("daily-video", 1);
}

/// The season pass's keys as the gold deal, bought, a pass after the first: the deals lapse day by day until they come.
void TourDailyKeys(Gallery& gallery) {
    OpenStoreTab(gallery, 60);
    gallery.Restart(TimeSpan::FromDays(6));
    gallery.DismissPopUps();
    gallery.Tap("StoreTab");
    const auto pass = InGameEvents::InGameEventSystem::Instance()->GetInGameEvent<InGameEvents::ZudOriv>();
    const auto showsKeys = [&] {
        gallery.Tap("DailyButton");
        gallery.WaitSeconds(1);
        return gallery.WaitFor("GoldOffer/Icon")->Get<Image>()->GetSprite() == pass->TokenIcon();
    };
    constexpr int MOST_DAYS = 6;
    for (int day = 0; day < MOST_DAYS && !showsKeys(); ++day) {
        gallery.Minimise(TimeSpan::FromDays(1));
    }
    gallery.Save("daily-keys", 1);
    gallery.Tap("GoldOffer/Claim");
    // Once the keys have flown to their counter: the tile then shows the next day's offer.
    gallery.Save("daily-keys-bought", 2.5f);
}

const GalleryTour dailyOffers("shop-daily-offers", TourDailyOffers);
const GalleryTour dailyKeys("shop-daily-keys", TourDailyKeys);
const GalleryTour dailyVideo("shop-daily-video", TourDailyVideo);

} // namespace
