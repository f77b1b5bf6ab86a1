#pragma once

#include "game/event_face/in_game_event_type.h"

#include <utility>
#include <vector>

/// For a launch's preparation: remote rules that run only this event, from the level after `requiredLevelIndex` on,
/// and a player who has chosen a name, as joining a race needs one.
void RunEventAlone(InGameEvents::InGameEventType type, int requiredLevelIndex);
/// The same for events that take turns in one group, in this order, each from the level after its own on.
void RunEventsInTurn(const std::vector<std::pair<InGameEvents::InGameEventType, int>>& typesAndLevels);
/// For a launch's preparation: remote rules that run no event, so that only the calendar's windows open any.
void RunNoRemoteEvents();
