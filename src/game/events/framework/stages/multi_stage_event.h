#pragma once

#include "game/event_face/in_game_event.h"
#include "game/events/framework/stages/multi_stage_event_catalog.h"

class Booster;
struct UnitIdentity;
enum class BoosterSpawnResource;

namespace InGameEvents {

/// The base of events in which the player collects one kind of thing in levels, to fill a row of stages. Unlike in
/// `IStageBasedAdditions`, the requirements are not scaled, and the stage moves on only when it is told to.
class MultiStageEvent : public InGameEvent {
public:
    /// What it saves. A subclass reads it back in its `Initialize`.
    struct MultiStageEventData {
        void Describe(Fields& fields);

        std::string ID;
        int currentStage = 0;
        int eventScore = 0;
    };

    std::string ReportedName() const override;
    bool ChangeEventState(InGameEventState state) override;
    void IncreaseEventScore(int value) override;
    InGameEventData GetEventData() const override;
    void ActivateEvent(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                       bool checkUIController) override;
    /// It saves nothing: a subclass does, once it has reset its own data.
    void DisableEvent(bool saveEventDataToCloud) override;

    /// For a subclass to choose the variant of a run that is about to start, and to set it.
    virtual void GetRelatedEventInfo(const std::string& eventID) {}
    virtual void SetEventInfo(std::shared_ptr<MultiStageEventInfo> info);
    /// Notes one item for this level.
    virtual void CacheInGameEventItem(bool isReady);
    void CheckRelatedGameUnit(const UnitIdentity& identity);
    /// Only a booster that a tap or a combo has made counts.
    void CheckRelatedGameUnit(const Ref<Booster>& booster, BoosterSpawnResource source);

    /// For when a stage's completion has been shown.
    void IncreaseStage();
    bool AreAllStagesCompleted() const;
    /// Null when all stages are done.
    const EventStageInfo* GetCurrentStageInfo() const;
    int GetCumulativeRequiredScore(int stageIndex) const;
    int GetTotalEventScoreForCurrentStage() const;
    /// With `useCachedScore`, as it was before the last increase.
    int GetEventScoreForCurrentStage(bool useCachedScore) const;
    float GetCurrentStageCompleteRatio(bool useCachedScore) const;

    std::shared_ptr<GameUnit> GetRelatedGameUnit() const { return eventInfo->RelatedGameUnit(); }
    Sprite GetMultiplierBadge() const { return eventInfo->multiplierBadge; }
    Sprite GetEventUnitIcon() const { return eventInfo->eventUnitIcon; }

    std::shared_ptr<MultiStageEventInfo> eventInfo;
    /// The number of stages once all are done.
    int currentStage = 0;
    /// Over all stages of this run.
    int eventScore = 0;
    int cachedEventScore = 0;

private:
    /// Listens to the variant's signal while the event is active, and to none otherwise.
    void RefreshListener();
    void OnBoosterSpawn(Ref<Booster> booster, BoosterSpawnResource source) { CheckRelatedGameUnit(booster, source); }
    void OnUnitPop(const UnitIdentity& identity) { CheckRelatedGameUnit(identity); }
    void OnLevelFinished(bool isWon) { CacheInGameEventItem(isWon); }
};

} // namespace InGameEvents
