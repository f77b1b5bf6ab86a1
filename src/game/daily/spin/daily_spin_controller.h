#pragma once

#include "game/daily/spin/daily_spin_data.h"
#include "game/foundation/singleton.h"

/// The daily wheel of prizes: a free spin each local day, spins for watching an ad up to a daily limit, and the
/// golden spin for sale after an ad spin has landed on the golden slice. It decides which spin is on offer; the
/// history lives with the store's data.
class DailySpinController : public Singleton<DailySpinController> {
public:
    using SpinType = DailySpin::SpinType;
    using PlayerType = DailySpin::PlayerType;

    static constexpr int REQUIRED_LEVEL_INDEX = 45;

    void Describe(Fields& fields) override;

    static DailySpin::DailySpinDatas& SpinDatas();
    static bool IsUnlocked();

    bool RewardedSpinActive() const;
    int RewardedAdStreakCount() const;
    bool IsStreakAvailable() const;
    PlayerType GetPlayerType() const;
    bool IsPayer() const { return GetPlayerType() == PlayerType::Payer; }

    bool IsReadyToSpinFree() const;
    bool IsReadyToSpinWithRewardedAd() const;
    bool IsReadyToWatchRewardedAd() const;
    bool IsReadyToSpinGoldenSpin() const;
    bool IsReadyToPurchaseGoldenSpin() const;
    bool IsDailySpinPanelReadyToInteract() const;

    void TryToCollectWaitingGifts() { SpinDatas().TryToCollectWaitingGifts(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnApplicationPauseAction(bool pause);

    bool areNotificationsScheduled = false;
};
