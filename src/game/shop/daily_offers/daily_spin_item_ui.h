#pragma once

#include "game/daily/spin/daily_spin_data.h"
#include "game/shop/daily_offers/time_based_offer_item_ui.h"

class CustomButton;
class Image;
class Text;

/// The small wheel of the daily spin's tile: the free or the golden one, rocking its pin and turning now and then.
class DailySpinIcon : public Component {
public:
    void Describe(Fields& fields) override;

    void SetUI(DailySpin::SpinType type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Animate();

    Ref<Node> center;
    Ref<Node> pin;
    Ref<Node> golden;
};

/// The store's way to the daily wheel. It counts down to the next free spin, and can be tapped whenever a spin of any
/// kind is on offer.
class DailySpinItemUI : public TimeBasedOfferItemUI {
public:
    void Describe(Fields& fields) override;

    TimeBasedOfferKind Kind() const override { return TimeBasedOfferKind::DailySpin; }
    bool IsReadyToCollect() const override;
    void RefreshUI() override { SetUI(); }
    void OnStoreOpened() override { SetUI(); }

    void SetUI() override;
    void OnClickButton() override;
    int RequiredLevel() const override;
    /// Unlike the other tiles, it leaves the expiry alone.
    void CheckState() override;

protected:
    void OnEnable() override;

private:
    /// The first local midnight after the last free spin, while that is still to come.
    std::optional<DateTime> NextFreeSpin() const;

    Ref<CustomButton> button;
    Ref<Node> lockedCover;
    Ref<DailySpinIcon> dailySpinIcon;
    DailySpin::SpinType currentType = DailySpin::SpinType::Free;
    /// The countdown moves each second.
    std::optional<Subscription> ticking;
};
