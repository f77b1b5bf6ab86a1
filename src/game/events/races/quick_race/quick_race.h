#pragma once

#include "engine/assets/prefab.h"
#include "engine/render/sprite.h"
#include "game/economy/gifts/display_in_collected_objects_field.h"
#include "game/economy/gifts/gift.h"
#include "game/events/framework/in_game_event.h"
#include "game/events/races/racers/bot_race.h"
#include "game/server/transport/sync_mode.h"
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
};

/// An hour's race against four bots, started by the player while the window has an hour left. Each won level scores
/// its reward multiplier; at the end the player's place picks a gift.
class QuickRace : public InGameEvent,
                  public RacerSystem::BotRace,
                  public Interfaces::ICollectable,
                  public Interfaces::IEventScoreLevelBasedMultiplier,
                  public IDisplayInCollectedObjectsField,
                  public Interfaces::IPreLevelBar {
public:
    static constexpr int MAX_NUMBER_OF_RACERS = 5;
    static constexpr int RACE_DURATION_IN_SECONDS = 3600;
    static constexpr int MINUTES_KEPT_FOR_THE_RACE = 60;

    QuickRace();
    void Describe(Fields& fields) override;

    bool IsReadyToInteract() const override { return data.quickRaceState == QuickRaceState::Finished; }
    int TimerSeconds() const override;
    int RequiredRemainingTimeInMinutesToStart() const override { return MINUTES_KEPT_FOR_THE_RACE; }
    Task LogEventCompleteWithDelay(float completeRatio) override;
    void Initialize(const InGameEventData& record) override;
    InGameEventData GetEventData() const override;
    void SetUIController(Ref<InGameEventUIController> controller) override;
    bool CanScoreBeIncreased() const override;
    void IncreaseEventScore(int value) override;
    bool HasActivationTutorial() const override;
    InGameEventActivationInfo IsReadyToActivateTutorial() override;
    bool IsRemainingTimeLongEnoughToActivateTutorial(DateTime finishDate) const override;
    void SetRemainingTime(float seconds) override;
    bool ReportsItsOwnStart() const override { return true; }
    void ActivateEvent(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                       bool checkUIController) override;
    void DisableEvent(bool saveEventDataToCloud) override;
    bool IsReadyToShow() override;
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;

    Sprite TokenIcon() const override { return tokenIcon; }
    bool CanBeCollectedAsGift() const override { return CanScoreBeIncreased(); }
    bool IsEventScoreLevelBasedMultiplierActive() const override { return eventState == InGameEventState::Active; }
    int GetFinalScore(int value) const override;
    bool IsReadyToShownInCollectedObjectsField() const override { return true; }
    Sprite ContinuePanelCollectedObjectsFieldIcon() const override { return tokenIcon; }

    /// After the life gift: the bots are made and the hour begins. The source is "Panel" or "Bar".
    void ActivateRace(const std::string& raceActivationSource);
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

private:
    void PrepareRacers();
    void CacheEventScore();
    void OnTimeServiceSyncModeChanged(SyncMode mode);
    void OnApplicationPauseAction(bool paused);
    Ref<QuickRaceBar> CreateBar(const AnyNode& parent);

    QuickRaceData data = QuickRaceData::New();
    std::shared_ptr<Gifts::Gift> lifeGift;
    RacerSystem::CountedRankGroupCollections rankGroupsCollections;
    std::shared_ptr<QuickRaceRemoteInfo> fallbackQuickRaceRemoteInfo;
    Sprite tokenIcon;
    Prefab barPrefab;
    Ref<QuickRaceBar> bar;
    bool areNotificationsScheduled = false;
    Subscription syncModeSubscription;
};

} // namespace InGameEvents
