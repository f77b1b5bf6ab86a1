#pragma once

#include "engine/assets/prefab.h"
#include "engine/render/sprite.h"
#include "game/economy/gifts/display_in_collected_objects_field.h"
#include "game/economy/gifts/gift.h"
#include "game/event_face/in_game_event.h"
#include "game/level_ui/continue/custom_fields.h"
#include "game/server/transport/sync_mode.h"
#include "game/ui/panels/panel.h"

namespace InGameEvents {

class SurvivalRoadUIController;
class SurvivalRoadFullScreenPanel;
class SurvivalRoadRewardPanel;

NAMED_ENUM(SurvivalRoadRaceState, Passive, ReadyToStart, Active, Finished, WaitingForNewRace);

namespace SurvivalRoadEvent {

/// One of the racers shown on the road; the others are only counted.
struct Racer {
    void Describe(Fields& fields);

    bool isCurrentPlayer = false;
    int avatarId = 0;
};

} // namespace SurvivalRoadEvent

/// A point of the road: the share of the other racers that the step to it removes, and how many of the shown racers
/// still stand on it.
struct StepInfo {
    void Describe(Fields& fields);

    int stepIndex = 0;
    float minRatio = 0;
    float maxRatio = 0;
    int shownAvatarCount = 0;
};

/// The grand reward first, then the road's steps from the start on.
class SurvivalRoadRemoteInfo : public Gifts::ClassicGiftCollection {
public:
    void Describe(Fields& fields) override;

    std::vector<StepInfo> Steps;
    /// The count shown before the first race.
    int TotalRacerCount = 0;
};

/// What the road keeps between sessions.
struct SurvivalRoadData {
    static SurvivalRoadData New(int totalRacerCount);
    void Describe(Fields& fields);

    SurvivalRoadRaceState raceState = SurvivalRoadRaceState::Passive;
    DateTime startDateTime;
    DateTime lastKnownDateTime;
    /// The window's end less the quarter hour kept for a race, as the run was started.
    std::optional<DateTime> defaultFinishDateTime;
    int remainingTimeForNewRace = 0;
    int currentStepIndex = 0;
    /// The player first, then the bots still shown.
    std::vector<SurvivalRoadEvent::Racer> racers;
    /// What the road screen showed last; it animates from there.
    int cachedStepIndex = 0;
    int cachedRacerCount = 0;
    std::shared_ptr<SurvivalRoadRemoteInfo> remoteInfo;
    /// The racers other than the player still on the road.
    int remainingRacerCount = 0;
    bool tutorialSeen = false;
    /// Races ended in this run of the event.
    int tryCount = 0;
};

/// An elimination race of a hundred: each won level is a step along the road, and each step removes a share of the
/// others. A lost level ends the player's run, and a new one comes half an hour later while the event has time for it.
/// Those who pass every step share the gold of the grand reward.
class SurvivalRoad : public InGameEvent,
                     public Interfaces::ICollectable,
                     public Interfaces::IDebuggable,
                     public IDisplayInCollectedObjectsField,
                     public IDisplayInCustomField {
public:
    static constexpr int NUMBER_OF_RACERS = 100;
    static constexpr int SHOWN_RACER_COUNT_IN_UI = 30;
    static constexpr int BUFFER_DURATION_FOR_NEW_RACE = 1800;
    static constexpr int MINUTES_KEPT_FOR_THE_RACE = 15;

    void Describe(Fields& fields) override;

    bool IsReadyToInteract() const override { return data.raceState == SurvivalRoadRaceState::Finished; }
    int TimerSeconds() const override;
    int RequiredRemainingTimeInMinutesToStart() const override { return MINUTES_KEPT_FOR_THE_RACE; }
    bool HasActivationTutorial() const override { return false; }
    Task LogEventCompleteWithDelay(float completeRatio) override;
    void Initialize(const InGameEventData& record) override;
    void CheckUIController() override;
    bool CanScoreBeIncreased() const override;
    void IncreaseEventScore(int value) override;
    bool IsRemainingTimeLongEnoughToActivateTutorial(DateTime finishDate) const override;
    void SetRemainingTime(float seconds) override;
    InGameEventData GetEventData() const override;
    void ActivateEvent(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                       bool checkUIController) override;
    void CompleteEvent() override;
    void DisableEvent(bool saveEventDataToCloud) override;
    bool IsReadyToShow() override;
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;

    Sprite TokenIcon() const override { return tokenIcon; }
    bool CanBeCollectedAsGift() const override { return CanScoreBeIncreased(); }
    bool IsReadyToShownInCollectedObjectsField() const override { return true; }
    Sprite ContinuePanelCollectedObjectsFieldIcon() const override { return tokenIcon; }
    bool IsReadyToShowCustomFieldInContinuePanel() const override;
    void AddTestScore() override { IncreaseEventScore(testValue); }

    /// From the start button, once the server's time is fresh: the hundred line up.
    void ActivateRace();
    void ChangeRaceState(SurvivalRoadRaceState state);
    bool IsReadyToClaimRaceRewards() const;
    /// The player's share of the grand reward's gold, among the others left.
    std::shared_ptr<Gifts::Gift> GetReward() const;
    /// That share of so much gold, rounded to a whole amount and then up to tens.
    static int ShareOf(int gold, int othersLeft);
    /// The racers that a drawn share removes from so many.
    static int EliminatedBy(float ratio, int totalRacerCount);
    bool IsReadyToShowAfterLevel(bool isLevelUp) const;
    bool IsRemainingTimeLongEnoughToActivateNewRace() const;
    /// The racers shown at the step of that position; 0 beyond the road.
    int GetShownAvatarCount(int index);
    int GetFinalScore(int value) const { return value; }
    bool IsConnectionAvailable() const;

    int StepCount();
    std::shared_ptr<Gifts::Gift> GrandReward();
    std::shared_ptr<SurvivalRoadRemoteInfo> SavedRemoteInfo();
    const SurvivalRoadRemoteInfo& FallbackRemoteInfo() const { return *fallbackSurvivalRoadRemoteInfo; }

    SurvivalRoadRaceState RaceState() const { return data.raceState; }
    int CurrentStepIndex() const { return data.currentStepIndex; }
    int CachedStepIndex() const { return data.cachedStepIndex; }
    void SetCachedStepIndex(int value) { data.cachedStepIndex = value; }
    int CachedRacerCount() const { return data.cachedRacerCount; }
    void SetCachedRacerCount(int value) { data.cachedRacerCount = value; }
    int RemainingRacerCount() const { return data.remainingRacerCount; }
    int RemainingTimeForNewRace() const { return data.remainingTimeForNewRace; }
    const std::vector<SurvivalRoadEvent::Racer>& SurvivalRoadRacers() const { return data.racers; }
    int TryCount() const { return data.tryCount; }
    bool FullScreenPanelTutorialSeen() const { return data.tutorialSeen; }
    void SetFullScreenPanelTutorialSeen(bool seen) { data.tutorialSeen = seen; }
    std::optional<DateTime> DefaultFinishDateTime() const { return data.defaultFinishDateTime; }

    Ref<SurvivalRoadUIController> GetSurvivalRoadUIController() const;
    Ref<Panel> SurvivalRoadPanel();
    /// Made on first use in each scene, under the scene's own canvas for panels.
    Ref<SurvivalRoadFullScreenPanel> SurvivalRoadFullScreenPanel();
    Ref<SurvivalRoadRewardPanel> SurvivalRoadRewardPanel();

    /// Set when a run ends with a lost level, cleared when one runs out of time.
    bool HasUserFailedInThisSession = false;
    Signal<SurvivalRoadRaceState> OnRaceStateChanged;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static DateTime ServerNow();
    void ResetRace();
    void CacheEventScore();
    void OnLevelTryCountChanged(int tryCount);
    void OnRaceFailed(bool userFailed);
    void FinishRace();
    /// Waits for the next race, giving back the quarter hour that the run had borrowed.
    void WaitForNewRace();
    int GetTotalEliminatedRacerCount(int totalRacerCount, int stepIndex);
    int GetLimitedPassedSeconds() const;
    void OnTimeServiceSyncModeChanged(SyncMode mode);
    Ref<Node> PanelParent() const;

    SurvivalRoadData data = SurvivalRoadData::New(0);
    std::shared_ptr<SurvivalRoadRemoteInfo> fallbackSurvivalRoadRemoteInfo;
    Sprite tokenIcon;
    Prefab fullScreenPanelPrefab;
    Prefab rewardPanelPrefab;
    Ref<InGameEvents::SurvivalRoadFullScreenPanel> fullScreenPanel;
    Ref<InGameEvents::SurvivalRoadRewardPanel> rewardPanel;
    std::string LastKnownServerTimeString;
    int testValue = 1;
    Subscription syncModeSubscription;
};

} // namespace InGameEvents
