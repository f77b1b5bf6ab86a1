/*
 * Keeps the events' records: reads them from the local store, restores each event from its own,
 * and writes them back to the store and the cloud. LoadDatas comes first, since SaveEventDatas
 * writes nothing until it has finished. The snapshot inGameEventDatas is rebuilt from the events
 * and stamped with the current time, so the stamp of loaded records has to be kept aside before
 * the events are restored. OverrideLocalDataByCloudData repeats the restoring with other records,
 * on events that may already be running.
 */
#include "engine/core/clock.h"
#include "engine/core/frame_loop.h"
#include "engine/core/json.h"
#include "engine/platform/preferences.h"
#include "game/events/framework/event_record_rule.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/stored_record.h"
#include "game/server/services/time_service.h"
#include "game/server/services/user_data_service.h"
#include "game/startup/time_controller.h"

#include <algorithm>
#include <map>

namespace InGameEvents {

namespace {

using RecordReader = bool (*)(std::string_view text);

std::map<InGameEventType, RecordReader>& EventRecordReaders() {
    // Built on the first call, so that an EventRecordRule that is a global object in another file
    // can register before this file's own globals exist.
    static std::map<InGameEventType, RecordReader> readers;
    return readers;
}

/// The records read, and so does each event's own record inside them, as far as its event says how it reads.
bool ReadsAsEventRecords(std::string_view text) {
    if (!QZPlayerPrefs::ReadsAsRecord<InGameEventDatas>(text)) {
        return false;
    }
    const std::optional<InGameEventDatas> records = Json::TryRead<InGameEventDatas>(text);
    // One inner record that its reader refuses makes the whole text unreadable, while a record
    // whose type has no reader passes.
    return !records || std::ranges::all_of(records->eventDatas, [](const InGameEventData& record) {
        const auto reader = EventRecordReaders().find(record.eventType);
        return reader == EventRecordReaders().end() || reader->second(record.eventSpecificData);
    });
}

const Preferences::TextRule eventsRule(PlayerprefKeys::inGameEventDatas, ReadsAsEventRecords);

constexpr int CLEARED_WINDOW_AGE_DAYS = 720;
constexpr int MOST_DAYS_AWAY = 365;

/// Whole seconds.
float SecondsSince(JsonDateTime lastSyncTime) {
    if (lastSyncTime.value == 0) {
        return 0;
    }
    // An absence of 400 days counts as 365, and 90.7 seconds count as 90. A stamp in the future
    // gives no positive number, and the caller then skips the sync.
    const TimeSpan away = TimeController::Instance()->CurrentTime() - DateTime(lastSyncTime);
    return static_cast<float>(std::trunc(std::min(away, TimeSpan::FromDays(MOST_DAYS_AWAY)).TotalSeconds()));
}

} // namespace

EventRecordRule::EventRecordRule(InGameEventType type, bool (*reads)(std::string_view text)) {
    EventRecordReaders().emplace(type, reads);
}

void InGameEventSystem::LoadDatas() {
    for (const Ref<InGameEvent>& event : inGameEvents) {
        event->PrepareForInitialize();
    }
    inGameEventDatas = InGameEventDatas::Parse(QZPlayerPrefs::GetString(PlayerprefKeys::inGameEventDatas));
    // InitializeAllInGameEvents replaces inGameEventDatas together with its stamp, so
    // SyncTimeAwaySinceLoad needs this copy.
    loadedSyncTime = inGameEventDatas.lastSyncTime;
    InitializeAllInGameEvents();
    ClearNonInteractableEvents();
    isDataLoaded = true;
}

void InGameEventSystem::SyncTimeAwaySinceLoad() {
    // The records were stamped with the device's clock.
    const std::optional<DateTime> stored =
        loadedSyncTime.value == 0 ? std::nullopt : std::optional(DateTime(loadedSyncTime));
    if (const float secondsAway = TimeController::Instance()->ElapsedTimeSince(stored, Clock::UtcNow());
        secondsAway > 0) {
        SyncRemainingTimes(secondsAway);
    }
}

void InGameEventSystem::InitializeAllInGameEvents() {
    // A copy, as an event may save while it is restored.
    for (const InGameEventData& record : std::vector(inGameEventDatas.eventDatas)) {
        const Ref<InGameEvent> event = GetInGameEvent(record.eventType);
        if (!event) {
            continue;
        }
        try {
            event->IsInGameEventDataUsable(record) ? event->Initialize(record) : event->ResetProperties();
        } catch (const JsonError& error) {
            Log::Error("The saved data of {} is unreadable: {}", EnumName(record.eventType), error.what());
        }
    }
    SetEventDatas();
}

void InGameEventSystem::ClearNonInteractableEvents() {
    for (const Ref<InGameEvent>& event : inGameEvents) {
        if (event->ContainsDeprecatedData()) {
            event->finishDateTime = event->startDateTime;
            event->DisableEvent(true);
        } else if (event->eventState == InGameEventState::Completed && !event->IsReadyToInteract()) {
            event->DisableEvent(true);
        }
    }
}

void InGameEventSystem::SetEventDatas() {
    inGameEventDatas = {.lastSyncTime = Clock::UtcNow()};
    for (const Ref<InGameEvent>& event : inGameEvents) {
        inGameEventDatas.eventDatas.push_back(event->GetEventData());
    }
}

void InGameEventSystem::SaveEventDatas() {
    // Until LoadDatas ends, the events may not hold their saved state yet, and a write would
    // replace the stored records with unfinished ones.
    if (isDataLoaded) {
        SetEventDatas();
        QZPlayerPrefs::SetRecord(PlayerprefKeys::inGameEventDatas, inGameEventDatas);
    }
}

void InGameEventSystem::SaveWhatTheFrameOwes() {
    // The flag is cleared before the save, so several requests in a frame cost one save, and one
    // raised during the save waits for the next call.
    if (std::exchange(isSaveOwed, false)) {
        SaveEventDatasToCloud();
    }
}

namespace {

const FrameHook owedSaveHook(Phase::EndOfFrame, [] {
    if (const Ref<InGameEventSystem>& events = InGameEventSystem::Instance()) {
        events->SaveWhatTheFrameOwes();
    }
});

} // namespace

void InGameEventSystem::SaveEventDatasToCloud() {
    SaveEventDatas();
    if (ZubZorphServices::Instance()) {
        ZubZorphServices::UserDataService().UpdateUserData(false, false,
                                                           {ZubZorphAPI::Models::UserDataType::InGameEventData});
    }
}

std::string InGameEventSystem::GetSerializedData() const {
    // Gives the snapshot as last rebuilt, not the events' state at this moment; SaveEventDatas
    // brings it up to date.
    return Json::Write(inGameEventDatas);
}

void InGameEventSystem::OverrideLocalDataByCloudData(const std::string& json, bool modifyRuntimeScripts) {
    // Parsed before anything changes, so an exception here leaves the running events and the
    // stored records as they were.
    const InGameEventDatas records = InGameEventDatas::Parse(json);
    if (modifyRuntimeScripts) {
        ClearRunningEvents();
    }
    // Written after the clearing, so that a save made while an event is disabled does not replace
    // these records.
    QZPlayerPrefs::SetRecord(PlayerprefKeys::inGameEventDatas, records);
    if (!modifyRuntimeScripts) {
        return;
    }
    ResetCachedInGameEventItems();
    inGameEventDatas = records;
    InitializeAllInGameEvents();
    // The stamp comes from records, as the one in inGameEventDatas is already the current time.
    if (const float secondsAway = SecondsSince(records.lastSyncTime); secondsAway > 0) {
        SyncRemainingTimes(secondsAway);
    }
    ClearNonInteractableEvents();
    for (const Ref<InGameEvent>& event : inGameEvents) {
        event->ConfigureEventDependencies();
    }
    SaveEventDatasToCloud();
}

void InGameEventSystem::ClearRunningEvents() {
    for (const Ref<InGameEvent>& event : inGameEvents) {
        // Start and finish fall on the same moment 720 days back, so the run's window has no
        // length and lies well in the past.
        event->startDateTime = ZubZorphServices::TimeService().SystemTime().AddDays(-CLEARED_WINDOW_AGE_DAYS);
        event->finishDateTime = event->startDateTime;
        event->isReadyToActivation = false;
        if (event->eventState != InGameEventState::Passive) {
            event->DisableEvent(false);
        }
    }
}

} // namespace InGameEvents
