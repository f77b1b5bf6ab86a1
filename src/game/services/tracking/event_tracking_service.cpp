/*
 * Turns game events into records and posts each one on its own as soon as it is logged.
 * LogCustomEvent, where the other log functions end up, filters by type, builds the event, wraps
 * it in metadata and starts Send. A failure puts the record in the queue, SaveCachedLogs moves the
 * queue into a batch file, and a success writes whatever is queued and starts ResendBatchFiles.
 * Initialize drops the old wrapper and starts on files left from before.
 */
#include "game/services/tracking/event_tracking_service.h"

#include "engine/assets/scene_loader.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/services/analytics/event_logger.h"
#include "game/services/tracking/batch_files.h"
#include "game/services/tracking/event_parameters.h"
#include "game/services/tracking/event_tracking_api.h"
#include "game/services/tracking/meta_data_wrapper.h"
#include "game/startup/custom_game_settings.h"

namespace {

/// How many failed events wait in memory while no batch file can be written.
constexpr std::size_t MAX_UNWRITTEN_EVENTS = 100;

PerRun<std::optional<MetaDataWrapper>> metaDataWrapper;
/// The events whose sending failed, oldest first.
PerRun<std::vector<MetaData>> requestsQueue;
PerRun<BatchFiles> cachedEventLogs;
// Set while a resend waits for an answer, so that a second run can't post the same oldest file
// again.
PerRun<bool> isResending;

/// The coded defaults serve while the logger is away, as it is during a change of accounts.
std::shared_ptr<EventTrackingSettings> Limits() {
    const auto settings = EventLogger::Settings();
    return settings ? settings : std::make_shared<EventTrackingSettings>();
}

// One event and a whole queue take the same shape, an object with an events list, so a batch file
// can be posted just as it was read.
std::string RequestBody(std::vector<MetaData> events) {
    return Json::Write(EventTrackingRequest{std::move(events)}, JsonMode::OmitDefaults);
}

void AddEventToQueue(MetaData record) {
    QZDebugger::Log("EventTrackingAPI > Add event to queue: " + record.eventType + " - " + record.eventName);
    requestsQueue->push_back(std::move(record));
    // With the default limit of 10, the tenth waiting event triggers the write. If that fails, the
    // events stay queued and the next failure tries again.
    if (std::ssize(*requestsQueue) >= Limits()->maxNumberOfLogsToStore) {
        EventTrackingService::SaveCachedLogs();
    }
}

Task Send(MetaData record) {
    // The body gets a copy, because the record itself must still be whole for the queue if sending
    // fails.
    const EventTrackingResult result = co_await EventTrackingAPI::SendEvents(RequestBody({record}));
    if (result.Success()) {
        // The queue goes to disk before the resend starts, since that reads only batch files.
        EventTrackingService::SaveCachedLogs();
        EventTrackingService::TryToLogCachedEvents();
    } else {
        AddEventToQueue(std::move(record));
    }
}

Task ResendBatchFiles() {
    // The oldest name is asked for anew on each pass, so files added during a wait go out in the
    // same run. A failure ends the run and keeps its file.
    while (const std::optional<std::string> name = cachedEventLogs->OldestName()) {
        const std::string body = cachedEventLogs->Read(*name);
        // An empty body has nothing to send, so its file is just deleted and can't block those
        // behind it.
        if (!body.empty()) {
            const EventTrackingResult result = co_await EventTrackingAPI::SendEvents(body);
            if (!result.Success()) {
                break;
            }
        }
        cachedEventLogs->Delete(*name);
    }
    cachedEventLogs->ForgetIfEmpty();
}

std::optional<BaseEvent> TryToBuildEvent(EventType type, const std::string& name, const Parameters& parameters) {
    try {
        return BaseEvent(type, parameters);
    } catch (const std::invalid_argument& error) {
        QZDebugger::LogError("EventTrackingAPI > Could not build", name, error.what());
        return std::nullopt;
    }
}

} // namespace

void EventTrackingService::Initialize() {
    Reset();
    cachedEventLogs = BatchFiles();
    TryToLogCachedEvents();
}

void EventTrackingService::Reset() {
    metaDataWrapper->reset();
}

void EventTrackingService::UpdateSettings(std::shared_ptr<EventTrackingSettings> settings) {
    if (!CustomGameSettings::UseEventTrackingLiveAPI) {
        QZDebugger::Log(
            "EventTrackingAPI > Settings can't be overridden by RemoteDataController when Test API is active.");
        return;
    }
    EventLogger::SetLiveSettings(std::move(settings));
    // New settings may carry another token, so calls refused after a rejection are allowed again.
    EventTrackingAPI::SetAuthorizationStatus(true);
    QZDebugger::Log("EventTrackingAPI > Settings overridden by RemoteDataController.");
}

bool EventTrackingService::IsEventCanBeLogged(EventType type) {
    const auto settings = EventLogger::Settings();
    // Missing settings and a missing list both count as disabled, while an empty list lets every
    // type through.
    if (settings && settings->excludedEvents && std::ranges::count(*settings->excludedEvents, type) == 0) {
        return true;
    }
    QZDebugger::Log("EventTrackingAPI > This type of event has been disabled for tracking: " + EnumName(type));
    return false;
}

void EventTrackingService::LogCustomEvent(EventType eventType, const std::string& eventName,
                                          const Parameters& parameters) {
    if (!IsEventCanBeLogged(eventType)) {
        return;
    }
    if (const std::optional<BaseEvent> event = TryToBuildEvent(eventType, eventName, parameters)) {
        std::optional<MetaDataWrapper>& wrapper = *metaDataWrapper;
        if (!wrapper) {
            // The filter above passed only because the settings exist, so they are read without a
            // check.
            wrapper.emplace(EventLogger::Settings()->version);
        }
        Send(wrapper->GetMetaData(eventName, *event));
    }
}

void EventTrackingService::LogProgressionEvent(const std::string& eventName, const Parameters& parameters) {
    // Checked here as well, so that a disabled type is turned away before its parameters are put
    // together.
    if (IsEventCanBeLogged(EventType::ProgressionEvent)) {
        LogCustomEvent(EventType::ProgressionEvent, eventName, EventParameters::ForProgression(parameters));
    }
}

void EventTrackingService::LogBusinessEvent(const std::string& eventName, const Parameters& parameters) {
    LogCustomEvent(EventType::BusinessEvent, eventName, parameters);
}

void EventTrackingService::LogBusinessEvent(const std::string& eventName, const PurchasedProduct& purchasedProduct,
                                            float packageCoefficient, PurchaseStatus status, int source,
                                            const Parameters& parameters) {
    LogBusinessEvent(eventName,
                     EventParameters::ForPurchase(purchasedProduct, packageCoefficient, status, source, parameters));
}

void EventTrackingService::LogExceptionEvent(const std::string& eventName, const Parameters& parameters) {
    LogCustomEvent(EventType::Exception, eventName,
                   EventParameters::ForException(SceneLoader::ActiveName(), parameters));
}

void EventTrackingService::SaveCachedLogs() {
    if (requestsQueue->empty()) {
        return;
    }
    const bool isWritten = cachedEventLogs->Add(RequestBody(*requestsQueue), Limits()->maxNumberOfCacheFiles);
    // After a failed write the first 100 stay and later ones are cut off, so the 101st event is
    // dropped.
    requestsQueue->resize(isWritten ? 0 : std::min(requestsQueue->size(), MAX_UNWRITTEN_EVENTS));
}

Task EventTrackingService::TryToLogCachedEvents() {
    if (*isResending || !QZPlayerPrefs::HasKey(PlayerprefKeys::cachedEventLogs)) {
        return {};
    }
    isResending = true;
    const Task run = ResendBatchFiles();
    run.OnDone([] { isResending = false; });
    return run;
}

std::filesystem::path EventTrackingService::EventsLocalPath() {
    return BatchFiles::Folder();
}
