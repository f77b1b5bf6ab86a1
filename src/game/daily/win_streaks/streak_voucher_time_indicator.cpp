/*
 * Shows the voucher's state as a frozen or thawed bar and plays out a change the player has not
 * seen. Enabling the indicator checks the state and, with time left, starts the countdown. When
 * the mode changes, the listener goes, the change is shown and the new mode is marked as seen.
 */
#include "game/daily/win_streaks/streak_voucher_time_indicator.h"

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/ui/image.h"
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/economy/inventory/inventory_system.h"

REGISTER_TYPE(StreakVoucherTimeIndicator);

namespace {

constexpr auto VOUCHER = InventoryItemType::StreakVoucher;
constexpr int CHANGE_PAUSE_MS = 250;
constexpr float THAW_SECONDS = 0.78f;

} // namespace

void StreakVoucherTimeIndicator::Describe(Fields& fields) {
    InventoryItemTimeIndicator::Describe(fields);
    fields.Required("animator", animator);
    fields.Required("frozenProgressBarBackground", frozenProgressBarBackground);
    fields.Required("frozenProgressBarFiller", frozenProgressBarFiller);
}

bool StreakVoucherTimeIndicator::IsActive() {
    return InventorySystem::Instance()->GetInventoryItemTimer(VOUCHER) > 0;
}

void StreakVoucherTimeIndicator::OnEnable() {
    CheckUIState();
    if (IsActive()) {
        SetTimer(ItemSeconds());
        RegisterListener();
    }
}

void StreakVoucherTimeIndicator::SetFrozenAlpha(float alpha) {
    frozenProgressBarBackground->SetAlpha(alpha);
    frozenProgressBarFiller->SetAlpha(alpha);
}

Task StreakVoucherTimeIndicator::CheckUIState() {
    const Ref<ClassicStreak>& classic = WinStreakSystem::Instance()->ClassicStreak();
    // While the classic streak still waits for its introduction, the bar stays locked and the
    // voucher is not looked at.
    if (classic && classic->IsReadyToIntroduce()) {
        animator->SetTrigger("Locked");
        co_return;
    }
    const InventoryItemData& record = InventorySystem::Instance()->GetInventoryItemData(VOUCHER);
    const bool isActive = IsActive();
    // With no mode seen yet, a time-based record counts as a change to play out, and one without
    // time as nothing new.
    const bool isSeen = record.lastSeenMode ? record.lastSeenMode == record.mode : !record.IsTimeBased();
    if (isSeen) {
        animator->SetTrigger(isActive ? "IdleFreeze" : "IdleNoFreeze");
        SetFrozenAlpha(isActive ? 1 : 0);
        co_return;
    }
    if (!isActive) {
        SetTimer(0);
    }
    // Starts from the look before the change, then moves to the present one. For a voucher that
    // has just come, the bar begins thawed at alpha 0, waits 250 ms, and freezes to alpha 1 over
    // 0.78 seconds.
    animator->SetTrigger(isActive ? "IdleNoFreeze" : "IdleFreeze");
    SetFrozenAlpha(isActive ? 0 : 1);
    co_await Delay(CHANGE_PAUSE_MS, WhileActive());
    animator->SetTrigger(isActive ? "Start" : "Finish");
    const float alpha = isActive ? 1 : 0;
    Tween::Fade(frozenProgressBarBackground, alpha, THAW_SECONDS).SetEase(Ease::Linear);
    Tween::Fade(frozenProgressBarFiller, alpha, THAW_SECONDS).SetEase(Ease::Linear);
}

void StreakVoucherTimeIndicator::OnModeChanged() {
    RemoveListener();
    // This must come before the mode is marked as seen: the check compares the last seen mode with
    // the current one, and would otherwise find no change to play.
    CheckUIState();
    InventorySystem::Instance()->SetInventoryItemLastSeenMode(VOUCHER, false);
}
