#pragma once

#include "game/event_face/in_game_event_data.h"

#include <span>

namespace InGameEvents {

/// One member of a group.
struct EventDetails {
    void Describe(Fields& fields);

    InGameEventType eventType{};
    /// These two replace the event's own.
    int requiredLevelIndex = 0;
    int requiredLevelIndexToIntroduce = 0;
    /// Of a run, in days.
    float duration = 0;
};

/// Events that take turns, in their order of precedence.
struct GroupedEventDetails {
    void Describe(Fields& fields);

    std::vector<EventDetails> eventDetailsList;
};

/// The rules that start events for newer players, in place of the calendar. In each group one event runs at a time,
/// and the next run goes to the member that has had the fewest. A first run that the menu announces starts at the
/// player's tap whenever nothing else of its group runs. A member for which the game has no event is skipped.
struct InGameEventRemoteData {
    void Describe(Fields& fields);

    /// Below the level limit, and until the calendar has started a listed event.
    bool IsAvailable() const;
    bool IsExist(InGameEventType type) const { return GetEventDetails(type) != nullptr; }
    /// The members of the first group that lists the type; none when no group does.
    std::span<const EventDetails> GroupOf(InGameEventType type) const;
    /// The first listing of the type, or null.
    const EventDetails* GetEventDetails(InGameEventType type) const;
    /// Whether these rules have started a member of the type's group that has not been disabled yet.
    bool IsAnyEventActiveInCurrentGroup(InGameEventType type) const;
    /// With `isPlayersPick`, for an announced first run that the player taps: it takes no turn.
    InGameEventActivationInfo IsInGameEventReadyToActivation(InGameEventType type, bool isPlayersPick = false) const;

    int maxLevel = 0;
    std::vector<GroupedEventDetails> groupedEventDetailsList;
};

} // namespace InGameEvents
