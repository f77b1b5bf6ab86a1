/*
 * Builds the live events from the catalog, keeps their timers in step with the clock and takes in
 * the rules by which they start. `Awake` makes the events and loads the shipped rules and the
 * saved records; `Start` then hooks up levels, time and saving. The calendar comes from the server
 * through `TryToInitialize` or from the inspector in `Start`, and `Initialize` applies it once
 * configuration and scene allow. Remote rules come through `OverrideInGameEventRemoteData`, which
 * also hands the events their level limits.
 */
#include "game/events/framework/in_game_event_system.h"

#include "engine/assets/assets.h"
#include "engine/core/json.h"
#include "engine/core/numbers.h"
#include "game/event_face/in_game_event_catalog.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/server/services/time_service.h"
#include "game/startup/custom_game_settings.h"
#include "game/startup/loading/loading_manager.h"
#include "game/startup/remote/remote_data_controller.h"
#include "game/startup/time_controller.h"

REGISTER_TYPE(InGameEvents::InGameEventSystem);

namespace InGameEvents {

namespace {

constexpr char SHIPPED_RULES[] = "config/remote/InGameEventRemoteData.yaml";

// A request that timed out counts as settled too, so that waiting for the configuration ends
// without an answer.
bool IsRemoteConfigurationSettled() {
    const Ref<RemoteDataController>& remote = RemoteDataController::Instance();
    return remote && (remote->remoteDataReceived || remote->requestTimeOut);
}

bool IsUpAndOutsideLevels() {
    return UserDataController::Instance() && ZubZorphServices::Instance() && LoadingManager::Instance() &&
           !LoadingManager::Instance()->isGameplaySceneActive;
}

} // namespace

void InGameEventSystem::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields("useEventCalendarOnInspector", useEventCalendarOnInspector);
    fields("eventCalendarData", eventCalendarData);
    fields("inGameEventRemoteDataForDebugging", inGameEventRemoteDataForDebugging);
}

void InGameEventSystem::Awake() {
    Singleton::Awake();
    // A second manager stops here, before it makes events of its own or reads the records.
    if (!IsInstance()) {
        return;
    }
    for (const InGameEventCatalog::Entry& entry : InGameEventCatalog::Entries()) {
        inGameEvents.push_back(Instantiate<InGameEvent>(entry.event, node));
    }
    inGameEventRemoteData = FromAsset<InGameEventRemoteData>(Assets::Document(SHIPPED_RULES));
    LoadDatas();
}

void InGameEventSystem::Start() {
    // Switched off, the manager subscribes to nothing: no timers run from here and no pause saves
    // the records.
    if (!IsSwitchedOn()) {
        return;
    }
    LevelSignals::OnLevelFinished.Subscribe(this, [this](bool) { CheckInGameEvents(); });
    if (useEventCalendarOnInspector) {
        Initialize();
    }
    CheckCalenderFreeInGameEvents();
    TimeController::Instance()->RegisterListener(this, &InGameEventSystem::SyncRemainingTimes);
    SyncTimeAwaySinceLoad();
    TimeController::Instance()->RegisterOnApplicationPauseAction(this, [this](bool) { SaveEventDatas(); });
    if (ZubZorphServices::Instance()) {
        ZubZorphServices::TimeService().OnSyncModeChanged.Subscribe(this, &InGameEventSystem::ResyncRemainingTimes);
    }
}

void InGameEventSystem::OnDisable() {
    if (ZubZorphServices::Instance()) {
        ZubZorphServices::TimeService().OnSyncModeChanged.Unsubscribe(this);
    }
}

bool InGameEventSystem::IsSwitchedOn() {
    return CustomGameSettings::IsInGameEventSystemActive && !*isDebugMode;
}

Ref<InGameEvent> InGameEventSystem::GetInGameEvent(InGameEventType type) const {
    const auto found = std::ranges::find(inGameEvents, type, &InGameEvent::EventType);
    return found == inGameEvents.end() ? nullptr : *found;
}

// `typeid` on the reference gives the object's real class, so an event of a derived class does not
// match its base.
Ref<InGameEvent> InGameEventSystem::GetInGameEvent(const std::type_info& eventClass) const {
    for (const Ref<InGameEvent>& event : inGameEvents) {
        if (const InGameEvent& candidate = *event; typeid(candidate) == eventClass) {
            return event;
        }
    }
    return nullptr;
}

void InGameEventSystem::TryToInitialize(const std::string& calendarJson) {
    if (!useEventCalendarOnInspector) {
        eventCalendarData = calendarJson;
        Initialize();
    }
}

Task InGameEventSystem::Initialize() {
    // The server's calendar arrives whether or not the events are switched on.
    if (!IsSwitchedOn()) {
        co_return;
    }
    // Neither caller waits for this task. The calendar text is read after the wait, so if a second
    // text arrives meanwhile, both pending calls apply the newer one.
    co_await WaitUntil([] { return IsRemoteConfigurationSettled() && IsUpAndOutsideLevels(); }, Lifetime());
    auto calendar = Json::TryRead<InGameEventCalendar>(eventCalendarData);
    if (!calendar) {
        // The calendar applied before, if there was one, stays in force.
        Log::Error("The calendar of the live events is unreadable.");
        co_return;
    }
    inGameEventCalendar = std::move(calendar);
    CheckInGameEvents();
    ClearDeprecatedEvents();
}

void InGameEventSystem::OverrideInGameEventRemoteData(const std::optional<std::string>& json) {
    const bool isOverruled = useEventCalendarOnInspector && !inGameEventRemoteDataForDebugging.empty();
    // The debugging text wins even when no text was passed in. Otherwise a missing text keeps the
    // present rules, while an empty one removes them.
    if (const std::optional<std::string> text = isOverruled ? inGameEventRemoteDataForDebugging : json) {
        inGameEventRemoteData = text->empty() ? std::nullopt : Json::Read<std::optional<InGameEventRemoteData>>(*text);
    }
    OverrideInGameEventRequiredLevelIndexes();
}

void InGameEventSystem::OverrideInGameEventRequiredLevelIndexes() {
    // Without rules the events keep the levels they had; removing the rules does not reset them.
    if (!inGameEventRemoteData) {
        return;
    }
    for (const GroupedEventDetails& group : inGameEventRemoteData->groupedEventDetailsList) {
        for (const EventDetails& member : group.eventDetailsList) {
            if (const Ref<InGameEvent> event = GetInGameEvent(member.eventType)) {
                // Until something sets it, the level is the largest `int`, which keeps the event
                // locked. A type listed in two groups ends with the values of the later one.
                event->requiredLevelIndex = member.requiredLevelIndex;
                event->requiredLevelIndexToIntroduce = member.requiredLevelIndexToIntroduce;
            }
        }
    }
}

void InGameEventSystem::SyncRemainingTimes(float seconds) {
    for (const Ref<InGameEvent>& event : inGameEvents) {
        if (event->eventState == InGameEventState::Active) {
            event->SetRemainingTime(seconds);
        }
    }
}

void InGameEventSystem::ResyncRemainingTimes(SyncMode mode) {
    if (mode != SyncMode::Success) {
        return;
    }
    for (const Ref<InGameEvent>& event : inGameEvents) {
        if (event->eventState == InGameEventState::Active && !event->IsTimeFree()) {
            // At least a second, so that the next tick completes an event that is over.
            const TimeSpan left = event->finishDateTime - TimeController::Instance()->CurrentTime();
            // With 90 seconds left the timer becomes 90; for an event that finished 40 seconds
            // ago, max(1, -40) makes it 1.
            event->remaningSeconds = std::max(1, Numbers::ToInt(left.TotalSeconds()));
        }
    }
}

} // namespace InGameEvents
