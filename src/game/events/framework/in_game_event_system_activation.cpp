/*
 * Decides whether a live event may start now, and starts it. `CheckInGameEvents` walks the
 * candidates and hands each to `TryToActivateInGameEvent`, which asks `IsReadyToActivate` and then
 * calls `ActivateEvent`. The remote rules decide for the events they list; for others the calendar
 * check collects one flag for each condition passed, and the same flags tell whether assets may be
 * downloaded early. A first run with a tutorial is held back here and begins through the tutorial
 * instead. The developer's panel takes the same path, but falls back to a window of its own.
 */
#include "engine/core/clock.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/extensions/versions.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/menu_controller.h"
#include "game/server/services/time_service.h"
#include "game/services/analytics/event_logger.h"
#include "game/startup/remote/remote_data_controller.h"
#include "game/startup/time_controller.h"
#include "game/tutorials/in_game_event_tutorial_manager.h"

namespace InGameEvents {

namespace {

constexpr double DEVELOPER_WINDOW_DAYS = 2;

using enum ActivationDependency;
using CalendarCheck = InGameEventSystem::CalendarCheck;

// The level and the event's state are left out on purpose: an event that needs no calendar must
// still pass those two checks.
constexpr ActivationDependency WAIVED_WITHOUT_CALENDAR =
    VersionValidated | AddressableAssetsValidated | TimeValidated | PeriodValidated | EventDependenciesValidated;

bool WaitsForTutorial(const InGameEvent& event) {
    return event.HasActivationTutorial() && event.IsItFirstActivationOfEvent();
}

// Assets hold an event back only if it has such assets, says that its start depends on them, and
// lacks some for this very window.
bool HasAssetsFor(const Ref<InGameEvent>& event, const DateInfo& dateInfo) {
    const auto holder = event.As<Interfaces::IAddressableAssetHolder>();
    return !holder || !holder->ActivationDependsOnDownload() || holder->AreAllAddressableAssetsDownloaded(dateInfo);
}

void CheckWindows(const Ref<InGameEvent>& event, const InGameEventCloudData& entry, CalendarCheck& check) {
    const DateTime now = TimeController::Instance()->CurrentTime();
    for (const DateInfo& dateInfo : DateInfosOfWeek(entry.dateInfoPeriods, entry.dateInfos, now)) {
        if (const std::optional<DateWindow> window =
                event->IsTimeReadyToActivateEvent(entry.periodType, now, dateInfo)) {
            // An open window without its assets still sets `PeriodValidated` and passes on its
            // text, which is what lets the download check find out what to fetch.
            check.passed |=
                HasAssetsFor(event, dateInfo) ? PeriodValidated | AddressableAssetsValidated : PeriodValidated;
            check.window = *window;
            check.eventSpecificData = dateInfo.eventSpecificData;
            // The first open window settles the matter. If its assets are missing, a later window
            // that is also open is not tried.
            return;
        }
    }
}

/// The window that the developer's panel gives an event that neither the calendar nor the remote rules start now.
InGameEventActivationInfo DeveloperWindow() {
    const DateTime now = TimeController::Instance()->CurrentTime();
    // Opened at noon on Monday, the window closes at noon on Wednesday.
    return {.isReady = true, .startDate = now, .finishDate = now.AddDays(DEVELOPER_WINDOW_DAYS)};
}

// Returns false, with nothing queued, when the answer is not ready, when there is no menu, or when
// the event's type has no tutorial. The caller must then find another way to start the event.
bool TryToQueueTutorial(const Ref<InGameEvent>& event, const InGameEventActivationInfo& answer) {
    const Ref<MenuController> menu = GameManager::Instance()->menuController;
    const Ref<InGameEventTutorialManager> tutorials = menu ? menu->inGameEventTutorialManager : nullptr;
    if (!answer.isReady || !tutorials || !tutorials->GetTutorial(event->EventType())) {
        return false;
    }
    const Ref<InGameEventTutorial> tutorial = tutorials->GetTutorial(event->EventType());
    tutorial->SetEventFinishDate(answer.finishDate);
    // This runs when the command does, not now. It therefore holds copies, and tests `tutorials`
    // again. The window is the one from the moment of queuing.
    const auto start = [=] { return tutorials ? tutorials->StartTutorial(tutorial, event, answer) : Task(); };
    CommandManager::PushCommandInMainFlow(Commands::TutorialCommand::Create(tutorial, start), true, false);
    return true;
}

} // namespace

void InGameEventSystem::CheckInGameEvents() {
    // Events that need no calendar come before the test below, so they start even if the remote
    // configuration has not arrived.
    CheckCalenderFreeInGameEvents();
    if (!RemoteDataController::Instance() || !RemoteDataController::Instance()->remoteDataReceived) {
        return;
    }
    // Available rules take the place of the walk through the calendar. An event that they do not
    // list can still start by the calendar, because `IsReadyToActivate` falls back to it.
    if (inGameEventRemoteData && inGameEventRemoteData->IsAvailable()) {
        for (const Ref<InGameEvent>& event : inGameEvents) {
            if (event->CanBeStartedAutomatically()) {
                TryToActivateInGameEvent(event, false);
            }
        }
    } else if (inGameEventCalendar) {
        for (const InGameEventCloudData& entry : inGameEventCalendar->inGameEventCloudDatas) {
            const Ref<InGameEvent> event = GetInGameEvent(entry.eventType);
            // The calendar may name a type for which the catalog has no event; such an entry is
            // passed over.
            if (event && !event->IsCalendarFree() && event->eventState != InGameEventState::Active) {
                TryToActivateInGameEvent(event, false);
            }
        }
    }
}

void InGameEventSystem::CheckCalenderFreeInGameEvents() {
    for (const Ref<InGameEvent>& event : inGameEvents) {
        if (event->IsCalendarFree() && event->CanBeStartedAutomatically() &&
            event->eventState != InGameEventState::Active) {
            TryToActivateInGameEvent(event, false);
        }
    }
}

bool InGameEventSystem::TryToActivateInGameEvent(const Ref<InGameEvent>& event, bool checkUIController) {
    const InGameEventActivationInfo answer = IsInGameEventReadyToActivation(event->EventType());
    // A ready first run with a tutorial also gives false, so the caller cannot take false to mean
    // that the conditions failed.
    if (!answer.isReady || WaitsForTutorial(*event)) {
        return false;
    }
    ActivateEvent(event, answer, checkUIController);
    return true;
}

bool InGameEventSystem::IsRemoteDataAvailableForInGameEvent(InGameEventType type) const {
    return inGameEventRemoteData && inGameEventRemoteData->IsAvailable() && inGameEventRemoteData->IsExist(type);
}

InGameEventActivationInfo InGameEventSystem::IsInGameEventReadyToActivation(InGameEventType type) const {
    return IsReadyToActivate(type, false);
}

InGameEventActivationInfo InGameEventSystem::IsReadyToActivateAtPlayersTap(InGameEventType type) const {
    return IsReadyToActivate(type, true);
}

// The sources are asked in a fixed order, and the first that applies gives the answer.
// `isPlayersPick` matters to the remote rules alone; on the calendar's path a tap and an automatic
// start get the same result.
InGameEventActivationInfo InGameEventSystem::IsReadyToActivate(InGameEventType type, bool isPlayersPick) const {
    // Switched off, no event starts: not by the manager, nor from a button, a panel or a tutorial.
    if (!IsSwitchedOn()) {
        return {};
    }
    if (IsRemoteDataAvailableForInGameEvent(type)) {
        return inGameEventRemoteData->IsInGameEventReadyToActivation(type, isPlayersPick);
    }
    // The type is not covered by available rules, but if another event of its group is running,
    // the calendar may not start this one beside it.
    if (inGameEventRemoteData && inGameEventRemoteData->IsAnyEventActiveInCurrentGroup(type)) {
        return {};
    }
    const CalendarCheck check = CheckInGameEventActivationDependencies(type);
    return {.isReady = Extensions::IsReadyToActivateInGameEvent(check.passed),
            .activationSource = InGameEventActivationSource::InGameEventCalendar,
            .startDate = check.window.start,
            .finishDate = check.window.finish,
            .specificData = check.eventSpecificData};
}

CalendarCheck InGameEventSystem::CheckInGameEventActivationDependencies(InGameEventType type) const {
    CalendarCheck check;
    // Records the flags of a passed condition and returns the condition, so that checks can be
    // chained with `&&`.
    const auto passes = [&check](bool condition, ActivationDependency flags) {
        check.passed |= condition ? flags : None;
        return condition;
    };
    const Ref<InGameEvent> event = GetInGameEvent(type);
    if (!event) {
        return check;
    }
    // Level and state are checked independently, so both flags are right even if one fails. With
    // 20 as the last submitted level and 21 required, `LevelValidated` stays unset.
    passes(QZPlayerPrefs::GetInt(PlayerprefKeys::lastSubmittedLevel) >= event->requiredLevelIndex, LevelValidated);
    passes(event->CheckEventStateToActivate(), InGameEventStateValidated);
    // The question is put for the run that would start next, not for the present one.
    if (passes(event->IsCalendarFree(event->NextEventIndex()), WAIVED_WITHOUT_CALENDAR)) {
        const DateTime longAgo = Clock::UtcNow().AddYears(-1);
        // There is no real window here: start and finish are the same moment a year ago, and the
        // event's text stays empty.
        check.window = {longAgo, longAgo};
        return check;
    }
    const InGameEventCloudData* entry = inGameEventCalendar ? inGameEventCalendar->Find(type) : nullptr;
    // The chain stops at the first failure, and the flags after it stay unset: with an unsynced
    // clock, `VersionValidated` is missing however good the version is. The order matters, since
    // windows are compared with the current time, and the test of `entry` protects the dereference
    // in the call below.
    if (passes(ZubZorphServices::TimeService().IsSynced(), TimeValidated) &&
        passes(entry && Extensions::IsValidVersion(entry->versionDatas), VersionValidated) &&
        passes(event->CheckEventDependenciesForActivation(), EventDependenciesValidated)) {
        CheckWindows(event, *entry, check);
    }
    return check;
}

std::optional<std::string>
InGameEventSystem::IsInGameEventReadyToDownloadAddressableAssets(InGameEventType type) const {
    const CalendarCheck check = CheckInGameEventActivationDependencies(type);
    // The text is filled in from an open window, so it is empty when none is open, when the window
    // has no text, or when the event needs no calendar. Each of these means that there is nothing
    // to fetch.
    if (check.eventSpecificData.empty() || !Extensions::IsReadyToDownloadInGameEventAssets(check.passed)) {
        return std::nullopt;
    }
    return check.eventSpecificData;
}

// Does not check readiness; that is up to the caller. The logging reads the dates from the event
// itself, so it has to follow the activation.
void InGameEventSystem::ActivateEvent(const Ref<InGameEvent>& event, const InGameEventActivationInfo& activationInfo,
                                      bool checkUIController) {
    event->ActivateEvent(TimeController::Instance()->CurrentTime(), activationInfo, checkUIController);
    if (!event->ReportsItsOwnStart()) {
        EventLogger::LogInGameEventStart(event->ReportedName(), event->StartDateString(), event->startDateTime);
        EventLogger::LogInGameEventStart(event->EventType());
    }
}

bool InGameEventSystem::ActivateInGameEventFromDebugger(InGameEventType type) {
    const Ref<InGameEvent> event = GetInGameEvent(type);
    if (!event || event->eventState != InGameEventState::Passive) {
        return false;
    }
    // Read once, before anything starts, because a start can change whether the next run is the
    // first. Below, it also tells a queued tutorial (true) from an event that has started (false).
    const bool waitsForTutorial = WaitsForTutorial(*event);
    if (waitsForTutorial ? TryToQueueTutorial(event, event->IsReadyToActivateTutorial())
                         : TryToActivateInGameEvent(event, true)) {
        return waitsForTutorial;
    }
    // Neither the calendar nor the remote rules give it a window now: the developer gets one from now on, and a first
    // run still begins with its tutorial.
    Log::Warning("InGameEvent conditions are not met: {}; it starts for {} days", event->ReportedName(),
                 DEVELOPER_WINDOW_DAYS);
    // This succeeds where the first try failed for want of a ready answer. If the menu or the
    // tutorial is missing, it fails again and the event starts directly, without its tutorial.
    if (waitsForTutorial && TryToQueueTutorial(event, DeveloperWindow())) {
        return true;
    }
    ActivateEvent(event, DeveloperWindow(), true);
    return false;
}

void InGameEventSystem::ClearDeprecatedEvents() {
    for (const Ref<InGameEvent>& event : inGameEvents) {
        // Until a calendar has been applied, no event counts as unlisted and none is ended. Only
        // the type is looked up: a listed event goes on running even if no window of its entry is
        // open.
        const bool isUnlisted = inGameEventCalendar && !inGameEventCalendar->Find(event->EventType());
        if (isUnlisted && event->eventState == InGameEventState::Active && !event->IsCalendarFree()) {
            event->DisableEvent(true);
        }
    }
}

} // namespace InGameEvents
