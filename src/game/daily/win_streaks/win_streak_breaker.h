#pragma once

#include "engine/core/fields.h"
#include "engine/core/per_run.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"

class Booster;
class LevelDynamicUnitSpawner;
class LevelLimitedUnitData;
class LevelLimitedUnitSpawner;
class LevelUnitData;
class UnitSpawner;
enum class BoosterType;
enum class GameStatus;

/// A pair of factors for the breaker that applies only under its conditions.
struct ConditionalRatios {
    void Describe(Fields& fields);

    /// Conditional entries are tried with the most demanding first.
    int SortingScore() const;
    bool IsAvailable() const;

    float limitedUnitRatio = 1;
    float dynamicUnitRatio = 1;
    /// Only while the golden streak is full.
    bool isGoldenStreakActive = false;
    /// When 1 or more, only while the running timed pre-level boosters score at least this.
    int minPreLevelBoosterScore = 0;
};

/// The remote tuning of the breaker.
struct WinStreakBreakerRemoteData {
    struct Ratios {
        float limited = 1;
        float dynamic = 1;
    };

    void Describe(Fields& fields);

    /// Those of the first available conditional entry, or else the plain pair.
    Ratios GetRatios() const;

    float limitedUnitRatio = 1;
    float dynamicUnitRatio = 1;
    /// The breaker needs a run of at least so many won levels; 0 or less switches it off.
    int winStreakLimit = 0;
    int minimumLevel = 0;
    std::vector<ConditionalRatios> allConditionalRatios;
};

/// Makes a level harder for a player on a long run of wins: fewer of the goals' units fall, until the player has
/// popped enough boosters or the level ends. It lives only as long as it listens for those.
class WinStreakBreaker {
public:
    static constexpr char REMOTE_DATA_KEY[] = "WinStreakBreakerRemoteData";

    /// Read once a run, from the remote configuration or else from the game's own copy.
    static const WinStreakBreakerRemoteData& RemoteData();
    static bool IsReadyToStart();

    /// A breaker that has made its changes and listens for the moment to take them back.
    static void Start(Ref<UnitSpawner> unitSpawner, std::shared_ptr<LevelDynamicUnitSpawner> dynamicSpawner,
                      std::shared_ptr<LevelLimitedUnitSpawner> limitedSpawner);

    WinStreakBreaker(Ref<UnitSpawner> unitSpawner, std::shared_ptr<LevelDynamicUnitSpawner> dynamicSpawner,
                     std::shared_ptr<LevelLimitedUnitSpawner> limitedSpawner);
    WinStreakBreaker(const WinStreakBreaker&) = delete;
    WinStreakBreaker& operator=(const WinStreakBreaker&) = delete;

    /// Lowers the supplies of the goals' units, and tells analytics whether there was anything to lower.
    void Manipulate();

    /// A dynamic count under the factor, rounded half to even and at least 1, and the count recomputed from that on
    /// lifting. A factor of 0 or less counts as 1.
    static int LoweredCount(int count, float factor);
    static int LiftedCount(int count, float factor);
    /// A concurrent limit under the factor, cut down and at least 1.
    static int LoweredLimit(int limit, float factor);

private:
    /// The remote text, sorted with the most demanding conditions first; none when it does not read.
    static std::optional<WinStreakBreakerRemoteData> ReadRemoteTuning(const std::string& text);
    void OnBoosterPop(const Ref<Booster>& booster);
    void OnGameStatusChanged(GameStatus status);
    /// Takes the changes back, once.
    void Normalize();

    Ref<UnitSpawner> unitSpawner;
    std::shared_ptr<LevelDynamicUnitSpawner> dynamicUnitSpawner;
    std::shared_ptr<LevelLimitedUnitSpawner> limitedUnitSpawner;
    std::vector<std::shared_ptr<LevelUnitData>> levelUnitDataList;
    std::vector<std::shared_ptr<LevelLimitedUnitData>> levelLimitedUnitDataList;
    std::vector<BoosterType> cachedBoosterTypes;
    WinStreakBreakerRemoteData::Ratios spawnRatios;
    Subscription boosterPopSubscription{};
    Subscription statusSubscription{};
    bool isNormalized = false;

    static inline PerRun<std::optional<WinStreakBreakerRemoteData>> remoteData;
};
