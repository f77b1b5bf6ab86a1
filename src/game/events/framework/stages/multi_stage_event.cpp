/*
 * Runs an event whose score fills a row of stages. One level signal, chosen by the variant in
 * eventInfo, notes items in InGameEventSystem's cache, and the score rises when IncreaseEventScore
 * is called. The score covers the whole run, so progress within a stage is found by subtracting
 * what the earlier stages required. Reaching a requirement does not move the stage; IncreaseStage
 * does. The stage methods read eventInfo without a test, so SetEventInfo has to come first.
 */
#include "game/events/framework/stages/multi_stage_event.h"

#include "engine/core/json.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/foundation/signals.h"
#include "game/level/pieces/boosters/booster.h"
#include "game/level/pieces/catalogs/game_unit.h"

namespace InGameEvents {

void MultiStageEvent::MultiStageEventData::Describe(Fields& fields) {
    fields("ID", ID);
    fields("currentStage", currentStage);
    fields("eventScore", eventScore);
}

std::string MultiStageEvent::ReportedName() const {
    return fmt::format("{}:{}", InGameEvent::ReportedName(), eventInfo ? eventInfo->ID : "");
}

bool MultiStageEvent::ChangeEventState(InGameEventState state) {
    if (!InGameEvent::ChangeEventState(state)) {
        return false;
    }
    // Runs only after the base has accepted the state, as the listener is chosen by eventState.
    RefreshListener();
    return true;
}

void MultiStageEvent::RefreshListener() {
    // All three are dropped first, so repeated calls never subscribe twice and a changed variant
    // leaves no old listener behind.
    LevelSignals::OnAnyBoosterSpawn.Unsubscribe(this, &MultiStageEvent::OnBoosterSpawn);
    LevelSignals::OnAnyUnitPop.Unsubscribe(this, &MultiStageEvent::OnUnitPop);
    LevelSignals::OnLevelFinished.Unsubscribe(this, &MultiStageEvent::OnLevelFinished);
    if (eventState != InGameEventState::Active || !eventInfo) {
        return;
    }
    switch (eventInfo->multiStageEventType) {
    case MultiStateEventType::SpawnObject:
        LevelSignals::OnAnyBoosterSpawn.Subscribe(this, &MultiStageEvent::OnBoosterSpawn);
        break;
    case MultiStateEventType::PopObject:
        LevelSignals::OnAnyUnitPop.Subscribe(this, &MultiStageEvent::OnUnitPop);
        break;
    case MultiStateEventType::CompleteLevel:
        LevelSignals::OnLevelFinished.Subscribe(this, &MultiStageEvent::OnLevelFinished);
        break;
    }
}

void MultiStageEvent::IncreaseEventScore(int value) {
    if (CanScoreBeIncreased()) {
        // Keeps the score from before the increase: at 7, adding 3 leaves 7 here and 10 in
        // eventScore.
        cachedEventScore = eventScore;
        eventScore += value;
    }
}

InGameEventData MultiStageEvent::GetEventData() const {
    InGameEventData record = InGameEvent::GetEventData();
    record.eventSpecificData =
        Json::Write(MultiStageEventData{eventInfo ? eventInfo->ID : "", currentStage, eventScore});
    return record;
}

void MultiStageEvent::ActivateEvent(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                                    bool checkUIController) {
    // The variant is chosen first, so that eventInfo can be in place when the base activation
    // runs.
    GetRelatedEventInfo(activationInfo.specificData);
    InGameEvent::ActivateEvent(currentDate, activationInfo, checkUIController);
}

void MultiStageEvent::DisableEvent(bool saveEventDataToCloud) {
    // The base runs before the reset, while the run's stage and score are still there.
    InGameEvent::DisableEvent(saveEventDataToCloud);
    currentStage = 0;
    eventScore = 0;
    CloseRun(false);
}

void MultiStageEvent::SetEventInfo(std::shared_ptr<MultiStageEventInfo> info) {
    eventInfo = std::move(info);
    // The info must not be null, as its stages are read at once.
    for (const EventStageInfo& stage : eventInfo->eventStageInfos) {
        Extensions::ActivateMultipliers(stage.gifts);
    }
    // A restored event is active before it knows its variant.
    RefreshListener();
}

void MultiStageEvent::CacheInGameEventItem(bool isReady) {
    if (isReady) {
        InGameEventSystem::Instance()->CacheInGameEventItem(this, 1);
    }
}

void MultiStageEvent::CheckRelatedGameUnit(const UnitIdentity& identity) {
    const std::shared_ptr<GameUnit> related = GetRelatedGameUnit();
    if (related && identity.GetHashCode() == related->GetUnitIdentity().GetHashCode()) {
        CacheInGameEventItem(true);
    }
}

void MultiStageEvent::CheckRelatedGameUnit(const Ref<Booster>& booster, BoosterSpawnResource source) {
    if (source == BoosterSpawnResource::Touch || source == BoosterSpawnResource::GameCombo) {
        CheckRelatedGameUnit(booster->GetUnitIdentity());
    }
}

void MultiStageEvent::IncreaseStage() {
    if (eventState == InGameEventState::Active) {
        // The score is left alone, since it counts across stages.
        ++currentStage;
        InGameEventSystem::Instance()->SaveEventDatasToCloud();
    }
}

bool MultiStageEvent::AreAllStagesCompleted() const {
    // With 3 stages, currentStage runs from 0 to 2, and 3 means that all are done.
    return currentStage >= std::ssize(eventInfo->eventStageInfos);
}

const EventStageInfo* MultiStageEvent::GetCurrentStageInfo() const {
    return AreAllStagesCompleted() ? nullptr : &eventInfo->eventStageInfos.at(currentStage);
}

int MultiStageEvent::GetCumulativeRequiredScore(int stageIndex) const {
    int total = 0;
    // The stage at stageIndex is included. For requirements of 5, 10 and 15, index 1 gives 15,
    // index -1 gives 0, and an index past the end gives the full 30.
    for (int stage = 0; stage <= stageIndex && stage < std::ssize(eventInfo->eventStageInfos); ++stage) {
        total += eventInfo->eventStageInfos[stage].requiredScore;
    }
    return total;
}

int MultiStageEvent::GetTotalEventScoreForCurrentStage() const {
    const EventStageInfo* stage = GetCurrentStageInfo();
    return stage ? stage->requiredScore : 0;
}

int MultiStageEvent::GetEventScoreForCurrentStage(bool useCachedScore) const {
    const int score = useCachedScore ? cachedEventScore : eventScore;
    // With requirements of 5 and 10, a score of 8 in stage 1 gives 3. A score of 20 gives 10, as
    // any surplus is cut off at the stage's requirement.
    return std::min(score - GetCumulativeRequiredScore(currentStage - 1), GetTotalEventScoreForCurrentStage());
}

float MultiStageEvent::GetCurrentStageCompleteRatio(bool useCachedScore) const {
    const int total = GetTotalEventScoreForCurrentStage();
    // A total of 0, as when all stages are done, reads as full and avoids a division by zero.
    return total == 0 ? 1
                      : static_cast<float>(GetEventScoreForCurrentStage(useCachedScore)) / static_cast<float>(total);
}

} // namespace InGameEvents
