#pragma once

#include "game/economy/inventory/inventory_item_time_indicator.h"

class Animator;
class Image;

/// Shows whether a streak voucher protects the classic streak: a frozen bar with the voucher's time left, or the
/// thawed one. A change since the player last looked is played out.
class StreakVoucherTimeIndicator : public InventoryItemTimeIndicator {
public:
    StreakVoucherTimeIndicator() : InventoryItemTimeIndicator(InventoryItemType::StreakVoucher) {}

    void Describe(Fields& fields) override;

    /// The voucher's timer runs.
    static bool IsActive();

protected:
    void OnEnable() override;
    /// The voucher has run out, or has come: the change is played out, and counts as seen.
    void OnModeChanged() override;

private:
    Task CheckUIState();
    void SetFrozenAlpha(float alpha);

    Ref<Animator> animator;
    Ref<Image> frozenProgressBarBackground;
    Ref<Image> frozenProgressBarFiller;
};
