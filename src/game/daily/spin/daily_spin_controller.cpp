/*
 * Answers which kind of daily spin the player may take now, by combining the spin history in the
 * store data with the ad manager, the purchase controller and the verified time. The IsReadyTo
 * methods are separate tests that IsDailySpinPanelReadyToInteract joins into one. Apart from these
 * queries, pausing the app schedules a reminder and resuming cancels it.
 */
#include "game/daily/spin/daily_spin_controller.h"

#include "engine/core/clock.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/services/ads/base_ad_manager.h"
#include "game/services/notifications/notification_system.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/shop/store/store_controller.h"
#include "game/shop/store/store_data.h"
#include "game/startup/time_controller.h"

REGISTER_TYPE(DailySpinController);

using namespace DailySpin;

void DailySpinController::Describe(Fields& fields) {
    Singleton::Describe(fields);
}

// Dereferences the StoreController without a check, so callers must know that it exists.
DailySpinDatas& DailySpinController::SpinDatas() {
    return StoreController::Instance()->StoreData().dailySpinDatas;
}

bool DailySpinController::IsUnlocked() {
    // With REQUIRED_LEVEL_INDEX at 45, a last submitted level of 44 unlocks the wheel.
    return QZPlayerPrefs::GetInt(PlayerprefKeys::lastSubmittedLevel) >= REQUIRED_LEVEL_INDEX - 1;
}

bool DailySpinController::RewardedSpinActive() const {
    const Ref<Ads::BaseAdManager>& ads = Ads::BaseAdManager::Instance();
    return ads && ads->CanShowRewardedAd() && ads->CheckPreviouslyWatchedAdDates(Ads::RewardedAdType::DailySpin);
}

// Gives 0 while no rewarded ad is on offer, so a streak compared with it finds no room left.
int DailySpinController::RewardedAdStreakCount() const {
    return RewardedSpinActive()
               ? Ads::BaseAdManager::Instance()->RemoteArgs().GetWatchableAdLimit(Ads::RewardedAdType::DailySpin)
               : 0;
}

// Compares with the configured limit itself, so it can be true while no ad can be shown, unlike a
// test against RewardedAdStreakCount.
bool DailySpinController::IsStreakAvailable() const {
    const Ref<Ads::BaseAdManager>& ads = Ads::BaseAdManager::Instance();
    return ads &&
           SpinDatas().RewardedAdSpinStreak() < ads->RemoteArgs().GetWatchableAdLimit(Ads::RewardedAdType::DailySpin);
}

// Someone with purchases still counts as NonPayer during a running ad streak. With a limit of 3,
// streaks of 1 to 3 give NonPayer unless a record has goldenSpinRewarded set, while 0 or 4 give
// Payer.
DailySpinController::PlayerType DailySpinController::GetPlayerType() const {
    if (InAppPurchaseController::PurchaseCount() == 0) {
        return PlayerType::NonPayer;
    }
    const int streak = SpinDatas().RewardedAdSpinStreak();
    const bool isPayer =
        streak < 1 || streak > RewardedAdStreakCount() || SpinDatas().IsExistAnyGoldenSpinRewardedStreak();
    return isPayer ? PlayerType::Payer : PlayerType::NonPayer;
}

bool DailySpinController::IsReadyToSpinFree() const {
    DailySpinDatas& history = SpinDatas();
    const DailySpinData* last = history.GetLastSpinData(SpinType::Free);
    if (!last) {
        return true;
    }
    // Without a verified time the answer is no, even for an unfinished spin.
    const std::optional<DateTime> now = VerifiedNow(history);
    // A spin whose wheel never stopped may be spun again.
    return now && (IsDateAvailableToSpin(*now, last->date) || last->NeedToSelectGifts());
}

bool DailySpinController::IsReadyToSpinWithRewardedAd() const {
    DailySpinDatas& history = SpinDatas();
    // Pruning comes first because it may erase records, and a pointer taken before it could
    // dangle.
    history.CheckRewardedAdSpinStreak();
    const RewardedAdSpinData* last = history.GetLastRewardedSpinData();
    return last && last->NeedToSelectGifts() && !history.IsExistAnyGoldenSpinRewardedStreak();
}

bool DailySpinController::IsReadyToWatchRewardedAd() const {
    return SpinDatas().RewardedAdSpinStreak() < RewardedAdStreakCount() && !IsPayer() && RewardedSpinActive();
}

bool DailySpinController::IsReadyToSpinGoldenSpin() const {
    const DailySpinData* last = SpinDatas().GetLastSpinData(SpinType::InAppPurchase);
    return last && last->NeedToSelectGifts();
}

bool DailySpinController::IsReadyToPurchaseGoldenSpin() const {
    const Ref<InAppPurchaseController>& purchases = InAppPurchaseController::Instance();
    return SpinDatas().GetLastRewardedSpinData() && SpinDatas().IsExistWaitingGoldenSpinReward() &&
           RewardedSpinActive() && purchases && purchases->isInitialized;
}

bool DailySpinController::IsDailySpinPanelReadyToInteract() const {
    // The store check has to precede the readiness tests, which reach the history through
    // SpinDatas.
    return IsUnlocked() && StoreController::Instance() &&
           (IsReadyToSpinFree() || IsReadyToSpinGoldenSpin() || IsReadyToPurchaseGoldenSpin() ||
            IsReadyToSpinWithRewardedAd() || IsReadyToWatchRewardedAd());
}

void DailySpinController::OnEnable() {
    if (const Ref<TimeController>& time = TimeController::Instance()) {
        time->RegisterOnApplicationPauseAction(this, &DailySpinController::OnApplicationPauseAction);
    }
}

void DailySpinController::OnDisable() {
    if (const Ref<TimeController>& time = TimeController::Instance()) {
        time->RemoveOnApplicationPauseAction(this, &DailySpinController::OnApplicationPauseAction);
    }
}

void DailySpinController::OnApplicationPauseAction(bool pause) {
    const Ref<Notifications::NotificationSystem>& notifications = Notifications::NotificationSystem::Instance();
    if (!notifications || !StoreController::Instance()) {
        return;
    }
    if (!pause) {
        if (areNotificationsScheduled) {
            notifications->CancelNotification(Notifications::NotificationType::DailySpin);
            areNotificationsScheduled = false;
        }
        return;
    }
    if (!IsUnlocked()) {
        return;
    }
    const DateTime now = Clock::UtcNow();
    const DailySpinData* last = SpinDatas().GetLastSpinData(SpinType::Free);
    // A free spin less than a day old puts the reminder one day after it: spun 10 hours ago, it is
    // due in 14 hours. With an older spin, or none, it is due one day from now.
    const DateTime reminder = last && (now - last->date).TotalDays() < 1 ? last->date.AddDays(1) : now.AddDays(1);
    notifications->TryToScheduleNotification(Notifications::NotificationType::DailySpin, reminder);
    areNotificationsScheduled = true;
}
