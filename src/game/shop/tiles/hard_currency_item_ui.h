#pragma once

#include "game/shop/tiles/store_item_ui.h"

/// A pack of gold, which is its product's first item.
class HardCurrencyItemUI : public StoreItemUI {
public:
    void Describe(Fields& fields) override;

    /// Doubles the product itself, for every view of it.
    void SetMultiplierState(bool isActive);
    /// A doubled pack keeps the badge that says so.
    void SetBadgeState(bool isActive, std::optional<BadgeType> badgeType, const std::string& content = "") override;

protected:
    void SetContent() override;

private:
    Ref<Text> goldAmountText;
    /// The plain amount, crossed out while the pack is doubled.
    Ref<Text> fakeGoldAmountText;
};
