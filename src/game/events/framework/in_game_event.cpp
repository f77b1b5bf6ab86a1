/*
 * Carries one live event through its life: announced, activated, counted down, completed and made
 * passive again, with a record that can be restored and handed out for saving. ChangeEventState()
 * is the step that tells derived events of a new state. The countdown leads from Active to
 * Completed, and DisableEvent() back to Passive. eventIndex counts the closed runs and helps
 * decide whose turn it is in a group. The menu button follows through uiController, which may be
 * null. Starting or disabling a run also refreshes the group's other members, because their
 * announcements depend on whether one of them is running.
 */
#include "game/event_face/in_game_event.h"

#include "engine/assets/phrases.h"
#include "engine/core/clock.h"
#include "engine/core/numbers.h"
#include "game/event_face/in_game_event_catalog.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/framework/ui/in_game_event_ui_controller.h"
#include "game/foundation/constants.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/foundation/extensions/labels.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/menu/menu_controller.h"
#include "game/server/services/time_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/services/analytics/event_logger.h"
#include "game/startup/time_controller.h"
#include "game/tutorials/in_game_event_tutorial_manager.h"

namespace InGameEvents {

namespace {

constexpr int REQUIRED_MINUTES_TO_START = 10;
constexpr int COMPLETION_REPORT_DELAY_MS = 2000;
constexpr Color CYAN{0, 1, 1};

int LevelsWon() {
    return UserDataController::Instance()->lastSubmittedLevel;
}

void LogConflict(InGameEventType type, InGameEventType otherType, const char* reason) {
    QZDebugger::LogStyled({.color = CYAN}, "~~~<color=red>", EnumName(type),
                          "</color>can't be activated because<color=yellow>", EnumName(otherType), reason);
}

} // namespace

InGameEvent::InGameEvent() {
    ForgetWindow();
}

void InGameEvent::Describe(Fields& fields) {
    fields.Required("eventType", eventType);
    fields.Required("requiredLevelIndex", requiredLevelIndex);
}

bool InGameEvent::IsInGameEventDataUsable(const InGameEventData& record) const {
    return record.eventIndex != 0 || !record.isReadyToActivation;
}

void InGameEvent::Initialize(const InGameEventData& record) {
    // The state goes first because ChangeEventState() can clear isReadyToActivation, which the
    // last line then takes from the record. InGameEventStateChanged() therefore runs before the
    // times and the index are restored.
    ChangeEventState(record.eventState);
    remaningSeconds = record.remaningSeconds;
    startDateTime = record.jsonStartDateTime;
    finishDateTime = record.jsonFinishDateTime;
    activationSource = record.activationSource;
    eventIndex = record.eventIndex;
    interactionCount = record.interactionCount;
    isReadyToActivation = record.isReadyToActivation;
}

void InGameEvent::ResetProperties() {
    // Set directly, so InGameEventStateChanged() is not called for a reset.
    eventState = InGameEventState::Passive;
    eventIndex = 0;
    interactionCount = 0;
    ForgetWindow();
}

void InGameEvent::ForgetWindow() {
    // Two equal dates a year back make an empty window in the past, so an event that has not run
    // does not hold up its group by its finish date.
    startDateTime = Clock::Now().AddYears(-1);
    finishDateTime = startDateTime;
}

InGameEventData InGameEvent::GetEventData() const {
    return {.eventType = eventType,
            .eventState = eventState,
            .activationSource = activationSource,
            .eventIndex = eventIndex,
            .remaningSeconds = remaningSeconds,
            .interactionCount = interactionCount,
            .isReadyToActivation = isReadyToActivation,
            .jsonStartDateTime = startDateTime,
            .jsonFinishDateTime = finishDateTime};
}

bool InGameEvent::HasActivationTutorial() const {
    const InGameEventCatalog::Entry* entry = InGameEventCatalog::Find(eventType);
    return entry && entry->activationTutorial;
}

InGameEventActivationInfo InGameEvent::IsReadyToActivateTutorial() {
    if (!IsEventIndexValidForTutorial() || eventState != InGameEventState::Passive) {
        return {};
    }
    return InGameEventSystem::Instance()->IsInGameEventReadyToActivation(eventType);
}

bool InGameEvent::IsRemainingTimeLongEnoughToActivateTutorial(DateTime finishDate) const {
    const TimeSpan left = finishDate - TimeController::Instance()->CurrentTime();
    return left.TotalMinutes() > Constants::MIN_REQUIRED_MINUTES_TO_ACTIVATE_TUTORIAL;
}

bool InGameEvent::IsTutorialActiveNow() const {
    if (!IsEventIndexValidForTutorial() || !uiController || !uiController->menuController) {
        return false;
    }
    const Ref<InGameEventTutorialManager> tutorials = uiController->menuController->inGameEventTutorialManager;
    if (!tutorials) {
        return false;
    }
    const Ref<InGameEventTutorial> tutorial = uiController->inGameEventTutorial;
    // The controller's own tutorial takes precedence, and the manager's tutorial for the event
    // type stands in when there is none.
    return tutorials->IsTutorialActiveNow(tutorial ? tutorial : tutorials->GetTutorial(eventType));
}

bool InGameEvent::CheckEventDependenciesForActivation() const {
    // An event takes on such dependencies by implementing this interface; one that does not passes
    // at once.
    const auto* dependent = dynamic_cast<const Interfaces::IActivatedDependingOnEvents*>(this);
    if (!dependent) {
        return true;
    }
    InGameEventSystem& events = *InGameEventSystem::Instance();
    for (const InGameEventType otherType : dependent->EventsToBePassive()) {
        const Ref<InGameEvent> other = events.GetInGameEvent(otherType);
        if (other && other->eventState != InGameEventState::Passive) {
            LogConflict(eventType, otherType, "</color>is active.");
            return false;
        }
        // A passive event that could start now blocks as well, so that the two do not end up
        // running side by side.
        if (other && events.IsInGameEventReadyToActivation(otherType).isReady) {
            LogConflict(eventType, otherType, "</color>will be activated.");
            return false;
        }
    }
    return true;
}

int InGameEvent::RequiredRemainingTimeInMinutesToStart() const {
    return REQUIRED_MINUTES_TO_START;
}

std::optional<DateWindow> InGameEvent::IsTimeReadyToActivateEvent(PeriodType periodType, DateTime now,
                                                                  const DateInfo& dateInfo) const {
    // Asks about the coming run, not the current one. A run without a time limit gets an empty
    // window a year back, which gives ActivateEvent() a negative number of seconds;
    // SetRemainingTime() leaves time-free runs alone, so they do not complete by that.
    if (IsTimeFree(NextEventIndex())) {
        const DateTime longAgo = Clock::UtcNow().AddYears(-1);
        return DateWindow{longAgo, longAgo};
    }
    if (IsSameEvent(now)) {
        return std::nullopt;
    }
    const std::optional<DateWindow> window = dateInfo.OpenWindow(periodType, now);
    return window && IsRemainingTimeLongEnoughToActivate(now, window->finish) ? window : std::nullopt;
}

bool InGameEvent::IsRemainingTimeLongEnoughToActivate(DateTime now, DateTime finish) const {
    // Strictly more than the minimum: with the base value of 10, a window with exactly 10 minutes
    // left is refused.
    return (finish - now).TotalMinutes() > RequiredRemainingTimeInMinutesToStart();
}

bool InGameEvent::ChangeEventState(InGameEventState state) {
    // Setting the same state again does nothing and reports false, so the state hook is not called
    // twice for one change.
    if (state == eventState) {
        return false;
    }
    // The flag belongs to an active run, so leaving that state in either direction drops it.
    if (state != InGameEventState::Active) {
        isReadyToActivation = false;
    }
    // Stored before the hook runs, so that an override which reads eventState finds the new one.
    eventState = state;
    InGameEventStateChanged(state);
    return true;
}

void InGameEvent::ActivateEvent(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                                bool checkUIController) {
    // The state hook runs inside this call, while the dates and the source are still those of the
    // previous run.
    ChangeEventState(InGameEventState::Active);
    startDateTime = activationInfo.startDate;
    finishDateTime = activationInfo.finishDate;
    activationSource = activationInfo.activationSource;
    // Counted from the current date and not from the start, so a three-day window joined a day
    // late leaves two days, or 172800 seconds.
    remaningSeconds = Numbers::ToInt((finishDateTime - currentDate).TotalSeconds());
    isReadyToActivation = true;
    if (checkUIController) {
        CheckUIController();
    }
    // Comes last because the other members' check reads this event's state and activation source.
    // With both set, their announcements give way to this run.
    RefreshAnnouncementsOfGroup();
}

void InGameEvent::SetRemainingTime(float seconds) {
    if (eventState != InGameEventState::Active || IsTimeFree()) {
        return;
    }
    // Cut after the subtraction, so that the fractions of seconds spent away add up.
    remaningSeconds = std::max(0, Numbers::ToInt(remaningSeconds - static_cast<double>(seconds)));
    // The run completes before the listeners hear of the new time, so at zero they find the event
    // already completed.
    if (remaningSeconds == 0) {
        CompleteEvent();
    }
    OnTimerSecondsChanged(TimerSeconds());
}

void InGameEvent::CompleteEvent() {
    ChangeEventState(InGameEventState::Completed);
    remaningSeconds = 0;
    ShowEventButton();
    // Its results are stored with the frame that ended it.
    if (const Ref<InGameEventSystem>& events = InGameEventSystem::Instance()) {
        events->SaveEventDatasAtFrameEnd();
    }
}

// The base makes no use of the flag and does not count the run; raising eventIndex and hiding the
// button is left to CloseRun().
void InGameEvent::DisableEvent(bool) {
    ChangeEventState(InGameEventState::Passive);
    remaningSeconds = 0;
    claimImageOnEventButtonVisible = false;
    Log::Info("Expire Event: {}", DebugName());
    // The event is passive by now, so other members of the group can be announced again.
    RefreshAnnouncementsOfGroup();
}

void InGameEvent::AskForServerTimeToEnd() {
    if (uiController && ZubZorphServices::TimeService().GetSyncMode() == SyncMode::Fail) {
        uiController->SetEventButtonState(true);
    }
    ZubZorphServices::TimeService().GetSystemTime();
}

void InGameEvent::CloseRun(bool saveEventDataToCloud) {
    // Raised before the save, so that the stored record counts this run. The order of turns in a
    // group rests on that count.
    ++eventIndex;
    if (uiController) {
        uiController->SetEventButtonState(false);
    }
    if (saveEventDataToCloud) {
        InGameEventSystem::Instance()->SaveEventDatasToCloud();
    }
}

Task InGameEvent::LogEventCompleteWithDelay(float completeRatio) {
    const DateTime startDate = startDateTime;
    co_await Delay(COMPLETION_REPORT_DELAY_MS);
    EventLogger::LogInGameEventComplete(eventType, StartDateString(), startDate, "", completeRatio);
}

void InGameEvent::SetUIController(Ref<InGameEventUIController> controller) {
    uiController = controller;
    CheckUIController();
}

void InGameEvent::CheckUIController() {
    // This check can show the button but does not hide it; CheckAnnouncement() does both.
    if (eventState != InGameEventState::Passive || IsReadyToIntroduce()) {
        ShowEventButton();
    }
}

void InGameEvent::ShowEventButton() {
    if (uiController) {
        uiController->SetEventButtonState(true);
        uiController->InitializeEventButton();
    }
}

void InGameEvent::RefreshAnnouncementsOfGroup() const {
    const Ref<InGameEventSystem>& events = InGameEventSystem::Instance();
    if (!events || !events->inGameEventRemoteData) {
        return;
    }
    // An event that no group lists gets an empty span, and the loop does nothing. The event leaves
    // itself out, since its callers see to its own button.
    for (const EventDetails& member : events->inGameEventRemoteData->GroupOf(eventType)) {
        if (const Ref<InGameEvent> other = events->GetInGameEvent(member.eventType); other && other.Get() != this) {
            other->CheckAnnouncement();
        }
    }
}

void InGameEvent::CheckAnnouncement() {
    // The button of an active or completed event is no announcement and must not be hidden here.
    if (!uiController || eventState != InGameEventState::Passive) {
        return;
    }
    if (IsReadyToIntroduce()) {
        ShowEventButton();
    } else {
        uiController->SetEventButtonState(false);
    }
}

bool InGameEvent::IsReadyToIntroduce() const {
    // A level index of 0 for the introduction means that the event is not announced at all.
    if (!InGameEventSystem::IsSwitchedOn() || !IsItFirstActivationOfEvent() || requiredLevelIndexToIntroduce == 0 ||
        LevelsWon() < requiredLevelIndexToIntroduce) {
        return false;
    }
    const std::optional<InGameEventRemoteData>& rules = InGameEventSystem::Instance()->inGameEventRemoteData;
    // Announcements exist only under the rules for newer players. They end when those rules no
    // longer apply, and pause while a member of the group is running.
    return rules && rules->IsAvailable() && !rules->IsAnyEventActiveInCurrentGroup(eventType);
}

bool InGameEvent::IsRequiredLevelReached() const {
    return LevelsWon() >= requiredLevelIndex;
}

bool InGameEvent::IsLocked() const {
    // With an introduction at 20 and a requirement of 30, the event is announced but locked from
    // 20 to 29 levels won.
    return IsReadyToIntroduce() && !IsRequiredLevelReached();
}

std::string InGameEvent::GetTimerText(int seconds, bool shortenText) const {
    if (!IsReadyToIntroduce()) {
        return Extensions::GetTimerText(seconds, shortenText);
    }
    // The index counts from 0 and the label from 1, so a required index of 29 puts 30 in place of
    // the asterisk.
    return IsLocked() ? Strings::Replace(Phrases::Get("LevelNo"), "*", std::to_string(requiredLevelIndex + 1))
                      : Phrases::Get("Ready");
}

} // namespace InGameEvents

namespace InGameEvents {

Task InGameEvent::AnimateWithoutLevel() {
    // By default there is nothing to animate, and the task ends at once.
    co_return;
}

} // namespace InGameEvents
