#pragma once

#include "game/daily/spin/daily_spin_data.h"
#include "game/shop/daily_offers/time_based_offer_item_ui.h"

class CustomButton;
class Image;
class Text;

/// The small wheel of the daily spin: the free or the golden one. Its bulbs blink and chase, and now and then its pin
/// rocks while the wheel turns twice. The store's tile shows it, and so does the ad wheel's golden slice.
class DailySpinIcon : public Component {
public:
    void Describe(Fields& fields) override;

    /// The golden wheel for `InAppPurchase`, else the free one.
    void SetUI(DailySpin::SpinType type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Animate();
    /// Every bulb on or off at once.
    void SetLights(bool isOn);
    /// Five steps, the even and the odd bulbs taking turns.
    Task Chase();
    void RockThePin();

    std::string freeSpinBuilder;
    std::string goldenSpinBuilder;
    Ref<Image> pinImage;
    Ref<Image> bodyImage;
    Ref<Image> centerImage;
    /// The part that turns.
    Ref<Node> center;
    std::vector<Ref<Node>> wheelLights;
    std::vector<Ref<Node>> innerLights;
    /// The free wheel's and the golden wheel's, once read.
    std::vector<DailySpin::DailySpinBuilder> builders;
    Routine animation;
};

/// The store's way to the daily wheel. It counts down to the next free spin, and can be tapped whenever a spin of any
/// kind is on offer.
class DailySpinItemUI : public TimeBasedOfferItemUI {
public:
    void Describe(Fields& fields) override;

    TimeBasedOfferKind Kind() const override { return TimeBasedOfferKind::DailySpin; }
    bool IsReadyToCollect() const override;
    void RefreshUI() override { SetUI(); }
    void OnStoreOpened() override;
    void OnStoreClosed() override { isSetRewardedAdButtonState = false; }

    void SetUI() override;
    /// The badge shows while the tile is unlocked and a spin of any kind waits.
    void HandleNotification() override;
    void OnClickButton() override;
    int RequiredLevel() const override;
    /// Unlike the other tiles, it leaves the expiry alone.
    void CheckState() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The first local midnight after the last free spin, while that is still to come.
    std::optional<DateTime> NextFreeSpin() const;
    /// No spin of any kind is on offer before the next free one.
    bool IsWaitingForFreeSpin() const;
    bool IsBadgeWanted() const;
    /// The countdown redraws each second; the others hear of the tile only when its badge would change.
    void SetUI(bool pushesNotification);
    /// A first purchase can make the player a payer, whose wheel differs.
    void OnProcessPurchaseComplete(const std::string& productID, bool succeeded);
    /// Once a visit to the store, tells the analytics that the tile had no ad spin to offer where it might have.
    void SetRewardedAdButtonState();

    Ref<CustomButton> button;
    Ref<Node> lockedCover;
    Ref<DailySpinIcon> dailySpinIcon;
    DailySpin::SpinType currentType = DailySpin::SpinType::Free;
    bool isSetRewardedAdButtonState = false;
    /// The countdown moves each second.
    std::optional<Subscription> ticking;
};
