#pragma once

#include "game/shop/store/store_sections.h"

class DailySpinItemUI;
class PurchasableByCoinOfferItemUI;
class RewardedAdOfferItemUI;

/// The store's block of daily offers: the daily spin, an item for gold and an item for a video.
class TimeBasedOfferSection : public StoreSection {
public:
    void Describe(Fields& fields) override;
    void Initialize() override { SetOffers(); }
    /// Refreshes the three tiles; the menu also calls it when it enters its store tab.
    void SetOffers();
    void SetDailySpinItemUI();
    void SetNextDailySpinOffer();
    bool CanBeDisplayedNotification() const override;
    void OnSectionFocused(Ref<StoreSection> section) override;

private:
    Ref<DailySpinItemUI> dailySpinItemUI;
    Ref<PurchasableByCoinOfferItemUI> purchasableByCoinOfferItemUI;
    Ref<RewardedAdOfferItemUI> rewardedAdOfferItemUI;
};
