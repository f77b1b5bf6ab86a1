#pragma once

#include "game/ui/widgets/time_indicator.h"

class Animator;
class Image;
enum class InventoryItemType;

/// Shows whether a streak voucher protects the classic streak: a frozen bar with the voucher's time left, or the
/// thawed one. A change since the player last looked is played out.
class StreakVoucherTimeIndicator : public TimeIndicator {
public:
    void Describe(Fields& fields) override;

    /// The voucher's timer runs.
    static bool IsActive();

protected:
    void OnEnable() override;
    void OnDisable() override { RemoveListener(); }
    void RegisterListener() override;
    void RemoveListener() override;
    std::string GetTimerText(int seconds) override;

private:
    Task CheckUIState();
    void SetFrozenAlpha(float alpha);
    void SyncTimer(InventoryItemType type, float seconds);
    void Reset(InventoryItemType type);

    Ref<Animator> animator;
    Ref<Image> frozenProgressBarBackground;
    Ref<Image> frozenProgressBarFiller;
};
