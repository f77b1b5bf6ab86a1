#pragma once

#include "engine/assets/prefab.h"
#include "game/economy/gifts/gift.h"
#include "game/event_face/menu_event_faces.h"
#include "game/events/races/racers/token_race.h"
#include "game/level/content/level_rank.h"
#include "game/services/notifications/notification.h"
#include "game/ui/panels/panel.h"

class GameplayPin;

namespace InGameEvents {

class LadderRaceUIController;

NAMED_ENUM(LadderRaceState, Passive, ReadyToStart, Active, Finished);

/// The gift of each place, the first place's first; places beyond the list get nothing.
class LadderRaceRemoteInfo : public Gifts::ClassicGiftCollection {};

/// What every ladder race keeps between sessions. Each race lists these fields under its own stored names, beside its
/// own racers.
struct LadderRaceRecord {
    /// The members that come first, with the race's own name for its state, from the state to "racersGroupID".
    void DescribeHead(Fields& fields, const char* stateName);

    LadderRaceState state = LadderRaceState::Passive;
    /// Kept as stored; the race never writes it.
    DateTime startDateTime;
    /// The server time that the bots have been moved to.
    DateTime lastKnownDateTime;
    int score = 0;
    int shuffleSeed = 0;
    std::string racersGroupID;
    std::shared_ptr<LadderRaceRemoteInfo> remoteInfo;
};

/// A ladder race's record with its own racers, stored under "racers".
template <class Racer>
struct LadderRaceRecordOf : LadderRaceRecord {
    std::vector<std::shared_ptr<Racer>> racers;
};

/// A race of the player against nineteen bots over an event's whole window, on a ladder of twenty places. It waits for
/// a won level to begin, counts every later win by the race's own rule, and gives the gift of the final place. The
/// streak race and the strike cup differ in their scoring, in their start and in the names they store.
class LadderRace : public TokenRace,
                   public Interfaces::IEventScoreLevelBasedMultiplier,
                   public Interfaces::IGameplayPin,
                   public Interfaces::IStartsThroughServer {
public:
    static constexpr int MAX_NUMBER_OF_RACERS = 20;
    static constexpr int BOT_COUNT = MAX_NUMBER_OF_RACERS - 1;
    /// A bot's sleep after a long session.
    static constexpr int SLEEP_SECONDS = 28800;

    /// What the race tells of its window's end while the game is away.
    struct Notices {
        Notifications::NotificationType lastDay;
        Notifications::NotificationType lastHour;
        Notifications::NotificationType finished;
    };

    LadderRace(RacerSystem::BotRules rules, Notices notices);
    void Describe(Fields& fields) override;

    bool IsReadyToInteract() const override { return Record().state == LadderRaceState::Finished; }
    Task LogEventCompleteWithDelay(float completeRatio) override;
    void SetUIController(Ref<InGameEventUIController> controller) override;
    bool CanScoreBeIncreased() const override;
    void SetRemainingTime(float seconds) override;
    void ActivateEvent(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                       bool checkUIController) override;
    void DisableEvent(bool saveEventDataToCloud) override;
    bool IsReadyToShow() override;

    bool IsEventScoreLevelBasedMultiplierActive() const override { return eventState == InGameEventState::Active; }
    bool IsWaitingToStart() const override { return RaceState() == LadderRaceState::ReadyToStart; }

    LadderRaceState RaceState() const { return Record().state; }
    /// Entry panels move a first run's race from Passive to ReadyToStart as they open.
    virtual void SetRaceState(LadderRaceState state) { Record().state = state; }
    /// Whether the coming level shows the race's pin.
    virtual bool HasGameplayPin() const = 0;
    /// Shows the pin over the coming level, while it has one.
    bool TryToShowGameplayPin() override;
    int Score() const { return Record().score; }
    const std::string& RacersGroupID() const { return Record().racersGroupID; }
    int FirstScore() const { return firstScore; }
    /// The event is on and the race can still be joined or is running.
    bool IsReadyToMakeScore() const;
    bool IsConnectionAvailable() const;
    std::shared_ptr<LadderRaceRemoteInfo> SavedRemoteInfo();
    /// The gift of that place, or of the player's; null for a place beyond the list.
    std::shared_ptr<Gifts::Gift> GetGift(std::optional<int> index = {}) const;
    bool IsReadyToClaimRaceRewards() const { return GetGift() != nullptr; }
    /// 0-based; 0 until the race has begun.
    int GetPlayerRank() const;
    /// Sorts the list in place; the flag says whether its order changed.
    virtual bool SortRacers() = 0;
    Ref<LadderRaceUIController> Controller() const;

    void RefreshRacerScores(const Entry& racer) override;
    int PreviousRankOfCurrentPlayer() const override { return -1; }
    std::vector<std::string> RankDataFaults() const override { return rankGroupsCollections.Faults(BOT_COUNT); }

    /// Begins the race after its first won level, once the start flow has been shown.
    void ActivateRace();

    /// The seconds a bot of that rank takes for a level of that rank, drawn anew each time.
    static int LevelCompleteDuration(RacerSystem::RacerRank rank, LevelRank levelRank);
    /// A bot sleeps after a run of levels since its last sleep, the stronger ranks after longer runs.
    static bool IsRacerNeedsToSleep(int score, RacerSystem::RacerRank rank, int sessionScore);

    /// The debug hook: adds `testValue` to the player's score.
    void AddTestScore();
    int testValue = 10;

    /// The target difficulty of a level kept within the table.
    static float TargetDifficultyOf(int level);
    static int ClampedLevel(int level);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void CacheEventScore() override;
    void OnTimeServiceSyncModeChanged(SyncMode mode) override;

    virtual LadderRaceRecord& Record() = 0;
    virtual const LadderRaceRecord& Record() const = 0;
    virtual void ClearRacers() = 0;
    /// A new entry at the end of the race's own list.
    virtual std::shared_ptr<RacerSystem::BotRacer> AppendRacer() = 0;
    /// What bot `index` of a new race starts with, playing that level.
    virtual int StartScore(int index, int level) = 0;
    /// The won level that started the race goes into the standings.
    virtual void CountFirstScore() = 0;
    /// A ReadyToStart race has been made ready from Passive.
    virtual void OnReadyToStart() {}
    /// The race has just finished, with its final places standing.
    virtual void OnFinished() {}
    /// The event has just been disabled and the race made Passive.
    virtual void OnDisabled() {}
    /// The window has run out with the server time known: the race ends by its own rule.
    virtual void OnWindowEnded() = 0;
    /// A running race is finished and waits for its claim; one never begun ends at once.
    void FinishRace();
    /// Whether a won level starting now would score, besides the event being on.
    virtual bool CachesWithoutTimeCheck() const { return false; }
    /// Shows the race's own pin in the holder, made at its first showing.
    virtual void ShowPin(const Ref<GameplayPin>& holder) = 0;

    /// The player's score grows by the level's points, as a credited win does.
    void AddToPlayerScore(int value);
    /// A bot's countdown to its next level, or its sleep after a long session.
    static int BotLevelSeconds(RacerSystem::BotRacer& bot, int level);

    int firstScore = 0;
    Prefab pinPrefab;
    /// The gifts by place when the activation brings none.
    std::shared_ptr<LadderRaceRemoteInfo> fallbackRemoteInfo;

private:
    void PrepareRacers();
    void OnApplicationPauseAction(bool paused);
    Task SubscribeToServices();

    RacerSystem::CountedRankGroupCollections rankGroupsCollections;
    Notices notices;
    bool areNotificationsScheduled = false;
};

/// A ladder race that keeps its record and its own racers in `data`: what every such race does with its list.
template <class Data>
class LadderRaceOf : public LadderRace {
public:
    using LadderRace::LadderRace;

    bool SortRacers() override { return BotRace::SortRacers(data.racers); }
    std::vector<Entry> RacerEntries() const override { return {data.racers.begin(), data.racers.end()}; }

protected:
    LadderRaceRecord& Record() override { return data; }
    const LadderRaceRecord& Record() const override { return data; }
    void ClearRacers() override { data.racers.clear(); }
    std::shared_ptr<RacerSystem::BotRacer> AppendRacer() override {
        return data.racers.emplace_back(std::make_shared<typename decltype(Data::racers)::value_type::element_type>());
    }

    Data data = Data::New();
};

} // namespace InGameEvents
