/*
 * Keeps and stores the progress of a watery levels run. The state is two counters, the wins and
 * the wins already shown, plus a flag for a win that still waits for the panel. Initialize reads
 * the counters from the record's event-specific JSON, and GetEventData writes them back. A win
 * goes through IncreaseEventScore; the panel later confirms it through
 * IncreaseLastCompletedLevelIndex.
 */
#include "game/events/offer_path_team/watery_levels/watery_levels.h"

#include "engine/core/json.h"
#include "game/events/framework/event_record_rule.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/offer_path_team/watery_levels/watery_levels_screens.h"
#include "game/foundation/storage/stored_record.h"

REGISTER_TYPE(InGameEvents::WateryLevels);

namespace InGameEvents {

void WateryLevelsData::Describe(Fields& fields) {
    fields("levelIndex", levelIndex);
    fields("lastCompletedLevelIndex", lastCompletedLevelIndex);
}

const EventRecordRule recordRule(InGameEventType::WateryLevels, QZPlayerPrefs::ReadsAsRecord<WateryLevelsData>);

void WateryLevels::Initialize(const InGameEventData& record) {
    InGameEvent::Initialize(record);
    const auto parsed = Json::TryRead<WateryLevelsData>(record.eventSpecificData);
    // Data that cannot be read as a record starts the run with no wins and nothing waiting to be
    // shown.
    const WateryLevelsData data = parsed.value_or(WateryLevelsData{});
    levelIndex = data.levelIndex;
    lastCompletedLevelIndex = data.lastCompletedLevelIndex;
    // A win that the game closed on before the panel showed it is shown again.
    showEventPanel = levelIndex != lastCompletedLevelIndex;
}

InGameEventData WateryLevels::GetEventData() const {
    InGameEventData record = InGameEvent::GetEventData();
    record.eventSpecificData = Json::Write(WateryLevelsData{levelIndex, lastCompletedLevelIndex});
    return record;
}

// The argument is ignored: one call counts as one won level.
void WateryLevels::IncreaseEventScore(int) {
    if (!InGameEvent::CanScoreBeIncreased()) {
        return;
    }
    showEventPanel = true;
    ++levelIndex;
    // The fifth win raises levelIndex from 4 to 5 and completes the event. The save comes
    // afterwards, so one save follows both changes.
    if (levelIndex >= LEVEL_COUNT) {
        CompleteEvent();
    }
    // Stored with the win, so that a game killed before the level closes keeps it.
    InGameEventSystem::Instance()->SaveEventDatas();
}

void WateryLevels::IncreaseLastCompletedLevelIndex(int) {
    if (eventState == InGameEventState::Active) {
        ++lastCompletedLevelIndex;
        // Stored as the win was, so that a game killed after the panel has shown the win does not show it again.
        InGameEventSystem::Instance()->SaveEventDatas();
    }
}

void WateryLevels::DisableEvent(bool saveEventDataToCloud) {
    // Worked out before the counters are cleared below: 3 wins of 5 give 3 * 100 / 5 = 60 percent.
    const int percent = std::min(levelIndex * 100 / LEVEL_COUNT, 100);
    LogEventCompleteWithDelay(static_cast<float>(percent));
    InGameEvent::DisableEvent(saveEventDataToCloud);
    levelIndex = 0;
    lastCompletedLevelIndex = 0;
    showEventPanel = false;
    CloseRun(saveEventDataToCloud);
}

bool WateryLevels::IsReadyToShow() {
    if (IsReadyToActivateTutorial().isReady) {
        return false;
    }
    if (isReadyToActivation || eventState == InGameEventState::Completed) {
        return !showEventPanel;
    }
    return false;
}

Ref<WateryLevelsUIController> WateryLevels::WateryLevelsUIController() const {
    return uiController.As<InGameEvents::WateryLevelsUIController>();
}

std::string WateryLevels::NextLevelScene() const {
    // After two wins the first set gives 2 + 0 + 1, WateryLevel-3, and the second gives 2 + 4 + 1,
    // WateryLevel-7.
    return fmt::format("WateryLevel-{}", GetLevelIndexForTargetScene());
}

Ref<Panel> WateryLevels::WateryLevelsPanel() const {
    const auto controller = WateryLevelsUIController();
    return controller ? Ref<Panel>(controller->WateryLevelsPanel()) : nullptr;
}

} // namespace InGameEvents
