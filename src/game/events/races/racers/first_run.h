#pragma once

#include "engine/core/date_time.h"
#include "game/event_face/in_game_event.h"

/// How the races against bots leave their first run to a tutorial.
namespace InGameEvents::RacerSystem::FirstRun {

/// Whether a window ending then leaves a tutorial room before the minutes that a race keeps for itself.
bool IsLongEnoughForTutorial(DateTime finishDate, int minutesKept);
/// The manager's answer for the event's first run, held back for a calendar window too short for a tutorial.
InGameEventActivationInfo TutorialActivation(const InGameEvent& race, int minutesKept);

} // namespace InGameEvents::RacerSystem::FirstRun
