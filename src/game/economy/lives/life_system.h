#pragma once

#include "game/economy/currency_change_source.h"
#include "game/economy/lives/life_data.h"
#include "game/foundation/singleton.h"

NAMED_ENUM(LifeSystemMode, Classic, Infinity);

/// The player's lives: their refill, unlimited time, the cost of a level, and the lives that were received.
class LifeSystem : public Singleton<LifeSystem> {
public:
    using UserLifeInfos = std::vector<ZubZorphAPI::Models::UserLifeInfo>;

    void Describe(Fields& fields) override;

    LifeData& GetLifeData() { return lifeData; }
    bool ReadyToPlay() const { return IsInfinityTimerActive() || lifeData.lifeCount > 0; }
    bool IsInfinityTimerActive() const { return lifeData.InfinityTimer() > 0; }
    LifeSystemMode Mode() const { return IsInfinityTimerActive() ? LifeSystemMode::Infinity : LifeSystemMode::Classic; }
    bool IsIncreasable() const { return !IsInfinityTimerActive() && !lifeData.IsFull(); }
    int IncreasableLifeCount() const { return std::max(0, lifeData.MaxLifeCount() - lifeData.lifeCount); }
    bool IsThereAWaitingLifeGift() const { return lifeData.IsThereAWaitingGift(); }
    bool ReadyToLoadRewardedAdVideo() const;
    /// Until the lives are full.
    int GetSecondsForLifeNotification() const;
    /// Whole days since unlimited time was last granted.
    int GetLastInfinityTimeGiftDate() const;
    /// Whether the previous run ended inside a level.
    bool GameLeftOnLastSession() const { return gameLeftOnLastSession; }

    /// These five are for `GameEconomy`. No life is spent while unlimited time runs.
    void IncreaseLifeCount(int value, CurrencyChangeSource source);
    void DecreaseLifeCount(int value, CurrencyChangeSource source);
    void SetLifeCount(int value, CurrencyChangeSource source);
    void AddInfinityTime(int seconds, CurrencyChangeSource source);
    void SetInfinityTime(int seconds, CurrencyChangeSource source);

    /// Raising it fills the lives; lowering it keeps them.
    void SetMaxLifeCount(int value, CurrencyChangeSource source);
    /// A run that ends while this is on costs a life at the next start.
    void SetInGameState(bool isActive);
    /// Lets so many seconds pass.
    void SyncTimers(float seconds);
    /// Takes away what a wrong device clock has earned, or else runs the saved record down by the server's seconds.
    void VerifyLifeData(bool isClientTimeSynced, int serverTimeDifference);

    void SaveLifeData(bool setSimulable = false);
    void SetLifeDataToSavedLifeData(bool updateUI);
    void SetLifeCountText() { OnSetLifeCountText(lifeData); }
    void SetTimerText() { OnSetTimerText(lifeData); }
    void ResetWaitingLifeGift();

    /// The received lives that wait to be used.
    int ConsumableUserLifeCount() const;
    /// With `validateLives` the list is the server's whole one, and waiting team lives that it lacks are dropped.
    void TryToAddUserLifeInfos(const UserLifeInfos& infos, bool validateLives);
    /// False when no life fits, or none with this id waits.
    bool ConsumeUserLifeInfo(int userLifeId);
    /// Uses as many as fit. False when none waits.
    bool ConsumeUserLifeInfos(CurrencyChangeSource source);
    /// Tells the server which lives were used, and forgets those once it has heard. False when the call failed.
    TaskOf<bool> ConsumeUserLivesOnBackend();
    /// How many reports of used lives the server has answered in this run.
    int UsedLifeReports() const { return usedLifeReports; }
    /// Fetches new lives and reports the used ones.
    Task SyncUserLifeInfos();
    void SetLastLifeRequestExpireDate(DateTime date);

    /// Whether the first week's daily gift of unlimited time is due.
    bool CheckDailyLifeGift() const;
    /// Grants it without showing it.
    void GetDailyLifeGift();
    /// Notes that the day's gift was given, here and in the server's copy, so that a save restored from there does not
    /// give it again.
    static void NoteDailyLifeGift();
    /// Adds the free lives whose hours have passed to the received ones.
    void CheckDailyExtraFreeLives();

    /// Lives or unlimited time were added or set.
    Signal<> OnLifeCountIncreased;
    Signal<const LifeData&> OnSetLifeCountText;
    Signal<const LifeData&> OnSetTimerText;
    /// With the number of received lives that wait.
    Signal<int> OnUserLifeInfoCountChanged;

protected:
    void Awake() override;
    void Start() override;

private:
    struct Refill {
        int lifeCount;
        float classicTimer;
    };

    Refill GetSyncClassicTimer(float seconds) const;
    float LifeTimerAt(int lifeCount) const;
    void SetLifeTimerValue();
    Task AnnounceNewLives(int value, int change, CurrencyChangeSource source);
    Task AnnounceInfinityTime(int change, CurrencyChangeSource source);
    void RefreshTexts();
    void Upload(bool ignoreServerTime = false) const;
    void UploadAndCheckRequests() const;
    Task ChargeForLeftLevel();
    void OnApplicationPauseAction(bool pause);

    void GrantReceivedLives(int count, CurrencyChangeSource source);
    void RemoveUsedUserLifeInfos(const UserLifeInfos& reported);
    const DailyFreeLife& SlotAtOrAfter(DateTime date) const;
    DateTime NextFreeLifeTime(DateTime after) const;

    LifeData lifeData;
    /// When the record that the game started with was stored.
    std::optional<DateTime> loadedSaveDate;
    /// The seconds that a refill takes, by the number of lives held.
    std::vector<float> lifeTimers;
    /// By ascending hour.
    std::vector<DailyFreeLife> dailyFreeExtraLives;
    bool gameLeftOnLastSession = false;
    int usedLifeReports = 0;
};
