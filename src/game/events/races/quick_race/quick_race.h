#pragma once

#include "engine/assets/prefab.h"
#include "game/economy/gifts/gift.h"
#include "game/events/races/racers/token_race.h"
#include "game/ui/panels/panel.h"

namespace InGameEvents {

class QuickRaceUIController;
class QuickRaceBar;

NAMED_ENUM(QuickRaceState, Passive, ReadyToStart, Active, Finished);
using QuickRaceRacerRank = RacerSystem::RacerRank;

namespace QuickRaceEvent {

/// An entry of the quick race, stored under these names.
struct Racer : RacerSystem::BotRacer {
    void Describe(Fields& fields) override;
};

} // namespace QuickRaceEvent

/// The gift of each place, the first place's first.
class QuickRaceRemoteInfo : public Gifts::ClassicGiftCollection {};

/// What the quick race keeps between sessions.
struct QuickRaceData {
    /// A record that nothing was read into: its race has the whole hour.
    static QuickRaceData New();
    void Describe(Fields& fields);

    QuickRaceState quickRaceState = QuickRaceState::Passive;
    DateTime startDateTime;
    /// The server time that the bots have been moved to.
    DateTime lastKnownDateTime;
    int score = 0;
    int shuffleSeed = 0;
    /// A stored record without it reads 0.
    int remainingRaceTime = 0;
    std::string racersGroupID;
    std::vector<std::shared_ptr<QuickRaceEvent::Racer>> racers;
    int previousRankOfCurrentPlayer = 0;
    std::shared_ptr<QuickRaceRemoteInfo> remoteInfo;
    /// Where the player set off from ("Panel" or "Bar") while the life of the start waits for its tap; empty once
    /// the race has begun. A game closed on that life offers it again.
    std::string startAwaitingItsLife;
};

/// An hour's race against four bots, started by the player while the window has an hour left. Each won level scores
/// its reward multiplier; at the end the player's place picks a gift.
class QuickRace : public TokenRace,
                  public Interfaces::IEventScoreLevelBasedMultiplier,
                  public Interfaces::IPreLevelBar {
public:
    static constexpr int MAX_NUMBER_OF_RACERS = 5;
    static constexpr int RACE_DURATION_IN_SECONDS = 3600;

    QuickRace();
    void Describe(Fields& fields) override;

    bool IsReadyToInteract() const override { return data.quickRaceState == QuickRaceState::Finished; }
    int TimerSeconds() const override;
    Task LogEventCompleteWithDelay(float completeRatio) override;
    void Initialize(const InGameEventData& record) override;
    InGameEventData GetEventData() const override;
    void SetUIController(Ref<InGameEventUIController> controller) override;
    bool CanScoreBeIncreased() const override;
    void IncreaseEventScore(int value) override;
    void SetRemainingTime(float seconds) override;
    void ActivateEvent(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                       bool checkUIController) override;
    void DisableEvent(bool saveEventDataToCloud) override;
    bool IsReadyToShow() override;
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;

    bool IsEventScoreLevelBasedMultiplierActive() const override { return eventState == InGameEventState::Active; }
    int GetFinalScore(int value) const override;

    /// After the life gift: the bots are made and the hour begins. The source is "Panel" or "Bar".
    void ActivateRace(const std::string& raceActivationSource);
    /// The player has set off, and the life of the start shows: it stays owed until its tap begins the race.
    void AwaitTheLifeOfTheStart(const std::string& raceActivationSource);
    void FinishQuickRace();
    /// The gift of that place, or of the player's; null for a place beyond the list.
    std::shared_ptr<Gifts::Gift> GetGift(std::optional<int> index = {}) const;
    bool IsReadyToClaimRaceRewards() const;
    bool IsReadyToMakeScore() const;
    /// What a bot scores for its level: the level's reward multiplier, the level kept within the levels.
    static int GetFakeRacerScoreOf(int level);
    /// Sorts the list in place; the flag says whether its order changed.
    bool SortRacers();

    QuickRaceState RaceState() const { return data.quickRaceState; }
    int Score() const { return data.score; }
    int RemainingRaceTime() const { return data.remainingRaceTime; }
    int PreviousRankOfCurrentPlayer() const override { return data.previousRankOfCurrentPlayer; }
    const std::string& RacersGroupID() const { return data.racersGroupID; }
    /// The list as last sorted.
    const std::vector<std::shared_ptr<QuickRaceEvent::Racer>>& QuickRaceRacers() const { return data.racers; }
    std::shared_ptr<QuickRaceRemoteInfo> SavedRemoteInfo();
    std::shared_ptr<Gifts::Gift> LifeGift() const { return lifeGift; }
    Ref<QuickRaceUIController> GetQuickRaceUIController() const;

    Ref<Panel> QuickRacePanel();
    Ref<Panel> QuickRaceFullScreenPanel();
    Ref<QuickRaceBar> GetQuickRaceBar() const { return bar; }
    bool IsBarVisible() const;
    void SetBarState(bool isActive) override;
    bool HasPreLevelBar() override;
    void ShowBar(const AnyNode& parent) override;

    std::vector<Entry> RacerEntries() const override;

    std::vector<std::string> RankDataFaults() const override;
    void RefreshRacerScores(const Entry& racer) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void CacheEventScore() override;
    void OnTimeServiceSyncModeChanged(SyncMode mode) override;

private:
    void PrepareRacers();
    void OnApplicationPauseAction(bool paused);
    Ref<QuickRaceBar> CreateBar(const AnyNode& parent);

    QuickRaceData data = QuickRaceData::New();
    std::shared_ptr<Gifts::Gift> lifeGift;
    RacerSystem::CountedRankGroupCollections rankGroupsCollections;
    std::shared_ptr<QuickRaceRemoteInfo> fallbackQuickRaceRemoteInfo;
    Prefab barPrefab;
    Ref<QuickRaceBar> bar;
    bool areNotificationsScheduled = false;
};

} // namespace InGameEvents
