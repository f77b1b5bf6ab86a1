#pragma once

#include "engine/core/per_run.h"
#include "game/daily/win_streaks/classic_streak.h"
#include "game/daily/win_streaks/golden_streak.h"
#include "game/foundation/singleton.h"
#include "game/level/loop/pools/object_type.h"
#include "game/level/pieces/unit_identity.h"
#include "game/server/transport/sync_mode.h"

NAMED_ENUM(WinStreakBreakerState, Passive, Disabled, Active);

/// Rewards classic levels that are won one after another. It introduces each kind of streak once the player has passed
/// its level, raises the active streaks after a won level and breaks them after a lost one, and keeps their records.
class WinStreakSystem : public Singleton<WinStreakSystem> {
public:
    struct Activation {
        bool isReady = false;
        SystemState state = SystemState::Passive;
        DateTime start;
        DateTime finish;
    };

    void Describe(Fields& fields) override;

    /// Reads the stored records afresh; what was in memory is forgotten.
    void Initialize();
    /// Ends what has run out, then introduces or activates the kinds that the player has reached.
    void CheckStreakCalendar();
    /// Neither kind has a time limit, so nothing ever runs out.
    void CheckFinishedStreaks() {}
    Activation IsStreakReadyToActivation(StreakType type);

    /// After a won classic level.
    void IncreaseWinStreakCount();
    /// After a lost or abandoned classic level. A running voucher keeps the classic streak, and is used once for that.
    Task ResetWinStreak();

    const std::vector<Ref<WinStreakBase>>& ActiveWinStreaks() const { return activeWinStreaks; }
    bool IsStreakActive() const { return !activeWinStreaks.empty(); }
    /// The streak that the screens show: the first active one, except on the fail screens of a level in which a
    /// voucher has just kept the classic streak.
    Ref<WinStreakBase> PrimaryWinStreak() const;
    int StreakCount() const;
    /// The boosters that the classic streak puts on the board; empty without one.
    std::vector<InventoryItemType> GetWinStreakGifts();
    /// Golden boosters while the golden streak is full.
    ObjectType GetPoolObjectType(BoosterType type) const;
    /// For analytics: 0 without a streak, the classic count, or for the golden streak up to 3, and 4 once full.
    int GetWinStreakGroup() const;
    Ref<WinStreakBase> GetWinStreak(StreakType type) const;
    template <class Kind>
    Ref<Kind> GetWinStreak() const;
    const Ref<::ClassicStreak>& ClassicStreak();
    const Ref<::GoldenStreak>& GoldenStreak();

    void AddActiveWinStreak(Ref<WinStreakBase> streak);
    void RemoveActiveWinStreak(const Ref<WinStreakBase>& streak);

    void SaveWinStreakData();
    /// The records of all kinds, as the server keeps them.
    std::string GetWinStreakData() const;
    /// Neither kind has a time limit, so there is nothing to count down.
    void ResyncRemainingTime(SyncMode mode) {}
    void SyncRemainingTime(float seconds) {}

    /// Set by the developer panel: the system then reads nothing.
    static inline PerRun<bool> isDebugMode;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    void CheckControllers();
    void LoadWinStreakData();
    void SortActiveWinStreaks();
    void OnApplicationPauseAction(bool pause);
    static void Upload();

    /// One of each kind; their order is that of the stored records.
    std::vector<Ref<WinStreakBase>> controllers;
    /// Highest priority first.
    std::vector<Ref<WinStreakBase>> activeWinStreaks;
    Ref<::ClassicStreak> classicStreak;
    Ref<::GoldenStreak> goldenStreak;
};

template <class Kind>
Ref<Kind> WinStreakSystem::GetWinStreak() const {
    for (const Ref<WinStreakBase>& controller : controllers) {
        const WinStreakBase* kind = controller.Get();
        if (kind && typeid(*kind) == typeid(Kind)) {
            return controller.As<Kind>();
        }
    }
    return nullptr;
}
