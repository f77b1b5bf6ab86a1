/*
 * Applies the hour that token races keep for themselves: the tutorial questions pass it on to
 * FirstRun, and activation takes it off the window's end.
 */
#include "game/events/races/racers/token_race.h"

#include "game/events/races/racers/first_run.h"
#include "game/tutorials/in_game_event_tutorial_manager.h"

namespace InGameEvents {

TokenRace::TokenRace(RacerSystem::BotRules rules) : BotRaceEvent(std::move(rules)) {}

void TokenRace::Describe(Fields& fields) {
    BotRaceEvent::Describe(fields);
    fields.Required("tokenIcon", tokenIcon);
}

// Both must agree: the event's own rule and the tutorial manager's answer for this event type.
bool TokenRace::HasActivationTutorial() const {
    return InGameEvent::HasActivationTutorial() && InGameEventTutorialManager::CanIntroduceFirstRunOf(eventType);
}

InGameEventActivationInfo TokenRace::IsReadyToActivateTutorial() {
    return RacerSystem::FirstRun::TutorialActivation(*this, MINUTES_KEPT_FOR_THE_RACE);
}

bool TokenRace::IsRemainingTimeLongEnoughToActivateTutorial(DateTime finishDate) const {
    return RacerSystem::FirstRun::IsLongEnoughForTutorial(finishDate, MINUTES_KEPT_FOR_THE_RACE);
}

void TokenRace::ActivateKeepingTheRaceTime(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                                           bool checkUIController) {
    // Works on a copy, as the caller's info is const: a window ending at 18:00 is activated as
    // ending at 17:00. The qualified call below runs InGameEvent's own activation, so an override
    // can call this method without recursion.
    InGameEventActivationInfo kept = activationInfo;
    kept.finishDate = kept.finishDate - TimeSpan::FromMinutes(MINUTES_KEPT_FOR_THE_RACE);
    InGameEvent::ActivateEvent(currentDate, kept, checkUIController);
}

} // namespace InGameEvents
