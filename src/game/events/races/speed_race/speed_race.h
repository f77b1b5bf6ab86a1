#pragma once

#include "engine/assets/prefab.h"
#include "game/economy/gifts/gift.h"
#include "game/events/races/racers/place_change.h"
#include "game/events/races/racers/token_race.h"
#include "game/ui/panels/panel.h"

namespace InGameEvents {

class SpeedRaceUIController;
class SpeedRaceBar;

NAMED_ENUM(SpeedRaceState, ReadyToStart, Active, Finished);

namespace SpeedRaceEvent {

/// An entry of the speed race, stored under these names. Its score is the levels it has finished.
struct Racer : RacerSystem::BotRacer {
    void Describe(Fields& fields) override;

    bool IsRacerCompletedStage(int goal) const { return score >= goal; }

    /// The lane that shows the entry: the player's is 0, the bots' 1 to 4.
    int index = 0;
    /// A sleeping bot has not set off yet; its first countdown only wakes it.
    bool isSleeping = false;
};

} // namespace SpeedRaceEvent

/// One stage of the run: the levels to finish, the gift of each rewarded place and the life that a start gives.
struct SpeedRaceStage {
    void Describe(Fields& fields);

    int levelCountGoal = 5;
    Gifts::ClassicGiftCollection rewards;
    std::shared_ptr<Gifts::Gift> freeLifeGift;
};

/// What the speed race keeps between sessions.
struct SpeedRaceData {
    void Describe(Fields& fields);

    SpeedRaceState raceState = SpeedRaceState::ReadyToStart;
    int currentStageIndex = 0;
    int shuffleSeed = 0;
    std::string racersGroupID;
    std::vector<std::shared_ptr<SpeedRaceEvent::Racer>> racers;
    DateTime startServerTime;
    /// The server time that the bots have been moved to.
    DateTime lastKnownServerTime;
    /// The window's own finish, before a late start lengthened it.
    std::optional<DateTime> defaultFinishDateTime;
    int completedRaceCount = 0;
    /// The race page opens by itself at the next visit of the menu.
    bool fullScreenForceOpen = false;
};

/// Staged races against four bots to a number of won levels. The first to reach the goal take the rewarded places;
/// a rewarded player moves on to the next stage, any other races the same stage again.
class SpeedRace : public TokenRace, public Interfaces::IPreLevelBar, public Interfaces::IDebuggable {
public:
    using RaceState = SpeedRaceState;
    using Racer = SpeedRaceEvent::Racer;
    static constexpr int NUMBER_OF_RACERS = 5;

    SpeedRace();
    void Describe(Fields& fields) override;

    bool IsReadyToInteract() const override;
    Task LogEventCompleteWithDelay(float completeRatio) override;
    void Initialize(const InGameEventData& record) override;
    InGameEventData GetEventData() const override;
    void SetUIController(Ref<InGameEventUIController> controller) override;
    void CheckUIController() override;
    bool CanScoreBeIncreased() const override;
    void IncreaseEventScore(int value) override;
    InGameEventActivationInfo IsReadyToActivateTutorial() override;
    bool IsRemainingTimeLongEnoughToActivateTutorial(DateTime finishDate) const override;
    void SetRemainingTime(float seconds) override;
    void ActivateEvent(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                       bool checkUIController) override;
    void DisableEvent(bool saveEventDataToCloud) override;
    bool IsReadyToShow() override;
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;

    /// Counts `testValue` won levels, and on the menu moves the button to the new place at once.
    void AddTestScore() override;

    /// The bots are made and the race begins. The source is "Panel" or "Bar".
    void ActivateRace(const std::string& activationSource);
    void ResetRace();
    void SetRaceState(RaceState state);
    void FinishRace();
    /// Sorts the list in place and gives it.
    const std::vector<std::shared_ptr<Racer>>& GetRacers();
    /// 0-based; 0 before a race, -1 for a list without the player.
    int GetPlayerRank() const;
    std::shared_ptr<Racer> GetRacer(int index) const;
    bool IsConnectionAvailable() const;
    bool IsReadyToClaimRaceReward() const;
    bool DidPlayerLoseTheCurrentRace() const;
    int GetNumberOfRacersWhoFinishedTheRace() const;
    bool AreAllRewardsClaimed() const;
    /// Counts finished levels; a sleeping bot only wakes. Never beyond the goal.
    void IncreaseCompletedLevelsCount(Racer& racer, int value);
    /// Counts a bot's clock down, finishing every level that fits into the seconds.
    void AdvanceRacer(Racer& racer, int seconds);
    void SetFullScreenPanelForceOpenState(bool value) { data.fullScreenForceOpen = value; }
    /// How far the player has climbed or fallen since the menu last told them, while a race runs.
    const std::optional<RacerSystem::PlaceChange>& CachedRacerRankInfo() const { return cachedRacerRankInfo; }
    void UpdateCachedRacerRankInfo(int newRank);
    void ResetCachedRacerRankInfo() { cachedRacerRankInfo.reset(); }
    /// The player's levels when the race page last opened, while the game runs: the menu and its page are made anew
    /// after every level, and the page then sails the player's boat from one level back.
    const std::optional<int>& LastSeenCompletedLevel() const { return lastSeenCompletedLevel; }
    void SetLastSeenCompletedLevel(std::optional<int> levels) { lastSeenCompletedLevel = levels; }

    RaceState GetRaceState() const { return data.raceState; }
    int CurrentStageIndex() const { return data.currentStageIndex; }
    int CompletedRaceCount() const { return data.completedRaceCount; }
    bool FullScreenForceOpen() const { return data.fullScreenForceOpen; }
    int StageCount() const { return static_cast<int>(stages.size()); }
    const SpeedRaceStage& Stage() const;
    int LevelCountGoal() const { return Stage().levelCountGoal; }
    const Gifts::ClassicGiftCollection& Rewards() const { return Stage().rewards; }
    std::shared_ptr<Gifts::Gift> FreeLifeGift() const { return Stage().freeLifeGift; }
    std::vector<SpeedRaceStage>& Stages() { return stages; }
    Ref<SpeedRaceUIController> GetSpeedRaceUIController() const;

    Ref<Panel> SpeedRacePanel();
    Ref<Panel> SpeedRaceFullScreenPanel();
    void SetBarState(bool isActive) override;
    bool HasPreLevelBar() override;
    void ShowBar(const AnyNode& parent) override;

    std::vector<Entry> RacerEntries() const override;

    std::vector<std::string> RankDataFaults() const override;
    void RefreshRacerScores(const Entry& racer) override;
    int PreviousRankOfCurrentPlayer() const override { return -1; }

    /// A racer's level, a bot waking, the player's win.
    Signal<std::shared_ptr<Racer>> OnRacerScoreUpdated;
    Signal<RaceState> OnRaceStateChanged;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void CacheEventScore() override;
    void OnTimeServiceSyncModeChanged(SyncMode mode) override;

private:
    void PrepareRacers();
    void CheckActiveRaceStatus(Racer& racer);
    void CatchUpWithRunawayPlayer();
    void AdvanceBotsInSlices(int seconds);
    void UpdateCurrentStageIndex();
    void OnApplicationPauseAction(bool paused);
    std::shared_ptr<Racer> Shared(const Racer& racer) const;

    SpeedRaceData data;
    std::vector<SpeedRaceStage> stages;
    RacerSystem::CountedRankGroupCollections rankGroupsCollections;
    Prefab barPrefab;
    Ref<SpeedRaceBar> bar;
    bool areNotificationsScheduled = false;
    std::optional<RacerSystem::PlaceChange> cachedRacerRankInfo;
    std::optional<int> lastSeenCompletedLevel;
};

} // namespace InGameEvents
