/*
 * Decides whether a race's first run can go to a tutorial now, by taking the event system's answer
 * and measuring a calendar window against the current time.
 */
#include "game/events/races/racers/first_run.h"

#include "game/events/framework/in_game_event_system.h"
#include "game/startup/time_controller.h"

namespace InGameEvents::RacerSystem::FirstRun {

namespace {

constexpr int MINUTES_BEYOND_THE_RACE_FOR_A_TUTORIAL = 10;

} // namespace

// The bound itself is refused: with 60 minutes kept, more than 70 must remain.
bool IsLongEnoughForTutorial(DateTime finishDate, int minutesKept) {
    return (finishDate - TimeController::Instance()->CurrentTime()).TotalMinutes() >
           minutesKept + MINUTES_BEYOND_THE_RACE_FOR_A_TUTORIAL;
}

InGameEventActivationInfo TutorialActivation(const InGameEvent& race, int minutesKept) {
    if (!race.IsItFirstActivationOfEvent()) {
        return {};
    }
    InGameEventActivationInfo answer = InGameEventSystem::Instance()->IsInGameEventReadyToActivation(race.EventType());
    // Only a ready answer from the calendar is measured; one from another source passes whatever
    // its finish date.
    if (answer.isReady && answer.activationSource == InGameEventActivationSource::InGameEventCalendar &&
        !IsLongEnoughForTutorial(answer.finishDate, minutesKept)) {
        return {};
    }
    return answer;
}

} // namespace InGameEvents::RacerSystem::FirstRun
