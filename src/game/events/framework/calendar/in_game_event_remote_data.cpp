/*
 * Decides whether the rules for newer players apply, and whether one of their events may start
 * now. IsAvailable() opens or closes the whole set, GroupOf() finds the events that take turns,
 * and IsInGameEventReadyToActivation() checks the event itself before it weighs the other members
 * of the group. No answer is kept: state comes from the event system, the player's progress and
 * the clock at the time of the call.
 */
#include "game/events/framework/calendar/in_game_event_remote_data.h"

#include "game/events/framework/in_game_event_system.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/server/services/time_service.h"
#include "game/startup/time_controller.h"

namespace InGameEvents {

namespace {

constexpr auto BY_RULES = InGameEventActivationSource::InGameEventRemoteData;

Ref<InGameEvent> EventOf(InGameEventType type) {
    return InGameEventSystem::Instance()->GetInGameEvent(type);
}

bool MustWaitFor(const InGameEvent& event, const InGameEvent& other, bool isOtherListedFirst, bool isPlayersPick,
                 DateTime now) {
    if (other.eventState != InGameEventState::Passive) {
        return true;
    }
    // The player's pick waits only as long as the buttons withhold it; a window that was left early is no run.
    if (isPlayersPick) {
        return false;
    }
    // Another member whose window has not passed holds the turn even if it was disabled early.
    // After that the one with fewer runs goes first: at indexes 2 and 1 the event with 2 waits,
    // and at 1 and 1 the one listed later waits.
    return other.finishDateTime >= now || other.eventIndex < event.eventIndex ||
           (other.eventIndex == event.eventIndex && isOtherListedFirst);
}

} // namespace

void EventDetails::Describe(Fields& fields) {
    fields("eventType", eventType);
    fields("requiredLevelIndex", requiredLevelIndex);
    fields("requiredLevelIndexToIntroduce", requiredLevelIndexToIntroduce);
    fields("duration", duration);
}

void GroupedEventDetails::Describe(Fields& fields) {
    fields("eventDetailsList", eventDetailsList);
}

void InGameEventRemoteData::Describe(Fields& fields) {
    fields("maxLevel", maxLevel);
    fields("groupedEventDetailsList", groupedEventDetailsList);
}

bool InGameEventRemoteData::IsAvailable() const {
    const auto wasStartedOtherwise = [this](const InGameEventData& record) {
        // CloseRun() raises the index, so a first run that is still under way has index 0 and is
        // recognised by its state.
        const bool hasRun = record.eventIndex > 0 || record.eventState != InGameEventState::Passive;
        return hasRun && record.activationSource != BY_RULES && IsExist(record.eventType);
    };
    return UserDataController::Instance()->levelIndex < maxLevel &&
           std::ranges::none_of(InGameEventSystem::Instance()->inGameEventDatas.eventDatas, wasStartedOtherwise);
}

std::span<const EventDetails> InGameEventRemoteData::GroupOf(InGameEventType type) const {
    for (const auto& [members] : groupedEventDetailsList) {
        if (std::ranges::find(members, type, &EventDetails::eventType) != members.end()) {
            // The span looks into groupedEventDetailsList and must not be kept beyond a change of
            // it.
            return members;
        }
    }
    return {};
}

const EventDetails* InGameEventRemoteData::GetEventDetails(InGameEventType type) const {
    const std::span<const EventDetails> group = GroupOf(type);
    // The search cannot miss, because GroupOf() returns a group with members only if it lists the
    // type.
    return group.empty() ? nullptr : &*std::ranges::find(group, type, &EventDetails::eventType);
}

bool InGameEventRemoteData::IsAnyEventActiveInCurrentGroup(InGameEventType type) const {
    return std::ranges::any_of(GroupOf(type), [](const EventDetails& member) {
        const Ref<InGameEvent> event = EventOf(member.eventType);
        return event && event->activationSource == BY_RULES && event->eventState != InGameEventState::Passive;
    });
}

InGameEventActivationInfo InGameEventRemoteData::IsInGameEventReadyToActivation(InGameEventType type,
                                                                                bool isPlayersPick) const {
    const Ref<InGameEvent> event = EventOf(type);
    const EventDetails* target = GetEventDetails(type);
    const DateTime now = TimeController::Instance()->CurrentTime();
    // The event's own conditions come before its group's. The time must be synced because now
    // becomes the start of the run.
    if (!event || !target || event->eventState != InGameEventState::Passive ||
        UserDataController::Instance()->lastSubmittedLevel < event->requiredLevelIndex ||
        !ZubZorphServices::TimeService().IsSynced() || event->IsSameEvent(now)) {
        return {};
    }
    for (const EventDetails& member : GroupOf(type)) {
        const Ref<InGameEvent> other = EventOf(member.eventType);
        const bool isPick = isPlayersPick && event->IsReadyToIntroduce();
        // Both addresses lie in the same group's list, so comparing them tells the event from the
        // others and gives the order of listing.
        if (&member != target && other && MustWaitFor(*event, *other, &member < target, isPick, now)) {
            return {};
        }
    }
    return {
        .isReady = true, .activationSource = BY_RULES, .startDate = now, .finishDate = now.AddDays(target->duration)};
}

} // namespace InGameEvents
