#pragma once

#include "engine/assets/prefab.h"
#include "game/economy/gifts/gift.h"
#include "game/event_face/leaderboard_tab_event.h"
#include "game/events/races/racers/bot_race_event.h"

#include <optional>

namespace InGameEvents {

class WeeklyContestUIController;
class WeeklyContestTopItemUI;

namespace WeeklyContestEvent {

class WeeklyContestBar;

/// An entry of the weekly contest, stored under these names.
struct Racer : RacerSystem::BotRacer {
    void Describe(Fields& fields) override;

    /// Sleeps the bot has had.
    int sessionCount = 0;
};

} // namespace WeeklyContestEvent

using WeeklyContestRacerRank = RacerSystem::RacerRank;
using WeeklyContestRacerRankGroupCollections = RacerSystem::CountedRankGroupCollections;

/// The gift of each place, the first place's first; places beyond the list win nothing.
class WeeklyContestRemoteInfo : public Gifts::ClassicGiftCollection {};

/// What the weekly contest keeps between sessions. Every member is written, also at its default.
struct WeeklyContestData {
    static WeeklyContestData New();
    void Describe(Fields& fields);

    DateTime startDateTime;
    /// The server time that the bots have been moved to.
    DateTime lastKnownDateTime;
    int score = 0;
    int shuffleSeed = 0;
    std::string racersGroupID;
    std::vector<std::shared_ptr<WeeklyContestEvent::Racer>> racers;
    /// 0-based, at the end of the last finished contest.
    int previousRankOfCurrentPlayer = 0;
    std::shared_ptr<WeeklyContestRemoteInfo> remoteInfo;
};

/// A week's contest of the player against nine bots, for the whole of its window, shown in the leaderboard tab. It
/// starts by itself when the window opens; every won level is a point, and the bots play in sessions with long sleeps
/// between them. At the end the player's place picks a gift; claiming it starts the next week's contest at once.
class WeeklyContest : public BotRaceEvent,
                      public Interfaces::IPreLevelBar,
                      public Interfaces::IDebuggable,
                      public Interfaces::ILeaderboardTabEvent {
public:
    /// What started or claimed the contest, as analytics names it.
    NAMED_MEMBER_ENUM(Source, StartUp, LeaderboardTab, LevelExit);
    static constexpr int MAX_NUMBER_OF_RACERS = 10;
    static constexpr int BOT_COUNT = MAX_NUMBER_OF_RACERS - 1;

    WeeklyContest();
    void Describe(Fields& fields) override;

    bool IsReadyToInteract() const override { return eventState != InGameEventState::Passive; }
    int RequiredRemainingTimeInMinutesToStart() const override { return 0; }
    bool HasActivationTutorial() const override { return false; }
    Task LogEventCompleteWithDelay(float completeRatio) override;
    void Initialize(const InGameEventData& record) override;
    void SetUIController(Ref<InGameEventUIController> controller) override;
    bool CanScoreBeIncreased() const override;
    void IncreaseEventScore(int value) override;
    void SetRemainingTime(float seconds) override;
    InGameEventData GetEventData() const override;
    void ActivateEvent(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                       bool checkUIController) override;
    void DisableEvent(bool saveEventDataToCloud) override;
    bool IsReadyToShow() override { return true; }
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;

    /// Sorts the list; the flag says whether its order changed.
    std::pair<bool, std::vector<std::shared_ptr<WeeklyContestEvent::Racer>>> GetRacers();
    /// 0-based; 0 while the contest is off or has no entry of the player.
    int GetPlayerRank() const;
    /// The gift of that 0-based place, or of the player's; null beyond the list.
    std::shared_ptr<Gifts::Gift> GetGift(std::optional<int> index = {}) const;
    int GetClaimableGiftCount() const;
    bool IsReadyToClaimRaceRewards() const override;
    static int GetFakeRacerScore() { return 1; }
    int GetFinalScore(int) const { return 1; }
    /// Notes a new place against the place at which tracking began.
    void UpdateCachedRacerRankInfo(int newRank);
    void ResetCachedRacerRankInfo() { cachedRacerRankInfo.reset(); }
    /// (place, change): the change is the place at which tracking began minus the present one.
    const std::optional<std::pair<int, int>>& CachedRacerRankInfo() const { return cachedRacerRankInfo; }
    void FinishWeeklyContest();
    /// Hands the gift of the player's place over; with a podium item, from there.
    Task CollectGifts(Ref<WeeklyContestTopItemUI> targetTopItemUI = {});
    /// Ends a contest that is over and starts the next one when its window is open.
    bool TryToActivateNextPeriod(Source source);
    /// A contest over without a gift for the player is put away.
    void TryToDisableEvent();
    static bool IsConnectionAvailable();
    Ref<WeeklyContestUIController> GetWeeklyContestUIController() const;
    bool IsReadyToNotifyUser() const override { return ReadyToNotifyUser; }
    Ref<Interfaces::ILeaderboardTabController> LeaderboardTabController() const override;

    bool HasPreLevelBar() override { return eventState != InGameEventState::Passive; }
    void ShowBar(const AnyNode& parent) override;
    void SetBarState(bool isActive) override;

    int Score() const { return data.score; }
    /// The player's 0-based place when the last contest ended.
    int PreviousPlace() const { return data.previousRankOfCurrentPlayer; }
    /// The contest holds no bot back, whatever the place of the week before.
    int PreviousRankOfCurrentPlayer() const override { return -1; }
    const std::string& RacersGroupID() const { return data.racersGroupID; }
    std::vector<Entry> RacerEntries() const override;
    std::vector<std::string> RankDataFaults() const override;
    void RefreshRacerScores(const Entry& racer) override;

    /// Adds `testValue` points as a won level does, without asking whether the contest may score.
    void AddTestScore() override;

    /// The leaderboard tab shows its dot.
    bool ReadyToNotifyUser = false;
    Source StartSource = Source::StartUp;
    std::string LastKnownServerTimeString;

protected:
    void CacheEventScore() override;
    void OnTimeServiceSyncModeChanged(SyncMode mode) override;

private:
    void ActivateRace();
    void PrepareRacers();
    void TryToSimulateRacers();
    int LevelSeconds(WeeklyContestEvent::Racer& bot, int level) const;
    int GetLimitedPassedSeconds() const;
    Task CollectNonPackedGift(std::shared_ptr<Gifts::Gift> gift, Ref<WeeklyContestTopItemUI> targetTopItemUI,
                              Source source);
    void AddScore(int value);

    WeeklyContestData data = WeeklyContestData::New();
    WeeklyContestRacerRankGroupCollections rankGroupsCollections;
    std::shared_ptr<WeeklyContestRemoteInfo> fallbackWeeklyContestRemoteInfo;
    Prefab barPrefab;
    Ref<WeeklyContestEvent::WeeklyContestBar> bar;
    std::optional<std::pair<int, int>> cachedRacerRankInfo;
};

} // namespace InGameEvents
