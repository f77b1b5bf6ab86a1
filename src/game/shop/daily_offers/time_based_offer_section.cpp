/*
 * Drives the store's daily-offer tiles: it refreshes them when the section initialises, tells
 * whether one deserves a notification, and reacts when the section gains focus. Its own tile
 * references may be unset and are tested before use, while the notification and the next spin
 * offer work on the tiles that StoreController holds.
 */
#include "game/shop/daily_offers/time_based_offer_section.h"

#include "game/daily/spin/daily_spin_controller.h"
#include "game/shop/daily_offers/daily_spin_item_ui.h"
#include "game/shop/store/store_controller.h"

REGISTER_TYPE(TimeBasedOfferSection);

using Ads::BaseAdManager;

void TimeBasedOfferSection::Describe(Fields& fields) {
    StoreSection::Describe(fields);
    fields("dailySpinItemUI", dailySpinItemUI);
    fields("purchasableByCoinOfferItemUI", purchasableByCoinOfferItemUI);
    fields("rewardedAdOfferItemUI", rewardedAdOfferItemUI);
}

void TimeBasedOfferSection::SetOffers() {
    SetDailySpinItemUI();
    if (rewardedAdOfferItemUI) {
        const Ref<BaseAdManager>& ads = BaseAdManager::Instance();
        // The limit is read only when the manager exists and can show an ad; a limit of 0 hides
        // the tile. A hidden tile is not filled in.
        const bool isShown = ads && ads->CanShowRewardedAd() &&
                             ads->RemoteArgs().GetWatchableAdLimit(Ads::RewardedAdType::StoreRewardedAdOffer) >= 1;
        rewardedAdOfferItemUI->SetActive(isShown);
        if (isShown) {
            rewardedAdOfferItemUI->SetUI();
        }
    }
    if (purchasableByCoinOfferItemUI) {
        purchasableByCoinOfferItemUI->SetUI();
    }
}

void TimeBasedOfferSection::SetDailySpinItemUI() {
    if (dailySpinItemUI) {
        dailySpinItemUI->SetUI();
    }
}

void TimeBasedOfferSection::SetNextDailySpinOffer() {
    if (const Ref<TimeBasedOfferItemUI> tile = StoreController::Instance()->DailySpinItemUI()) {
        StoreController::Instance()->SetNextOffer(tile, DateTime());
    }
}

bool TimeBasedOfferSection::CanBeDisplayedNotification() const {
    return std::ranges::any_of(StoreController::Instance()->TimeBasedOfferItemUIs(), [](const auto& tile) {
        const bool isWanted =
            tile->Kind() == TimeBasedOfferKind::DailySpin || tile->Kind() == TimeBasedOfferKind::RewardedAd;
        // A tile whose own node is switched off does not count, even when its offer is ready.
        return isWanted && tile->node->IsActiveSelf() && tile->IsReadyToCollect();
    });
}

void TimeBasedOfferSection::OnSectionFocused(Ref<StoreSection> section) {
    StoreSection::OnSectionFocused(section);
    // Another section's focus can arrive here too: the base class handles it, but these tiles
    // ignore it.
    if (section != this) {
        return;
    }
    if (dailySpinItemUI) {
        dailySpinItemUI->OnStoreOpened();
    }
    if (rewardedAdOfferItemUI) {
        rewardedAdOfferItemUI->SetRewardedAdButtonState();
    }
}
