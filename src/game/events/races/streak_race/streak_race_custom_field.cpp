/*
 * Writes the player's present streak multiplier, such as "X4" for a streak of 2, and sets up the
 * streak strip, both before ContinuePanelCustomField::Initialize runs.
 */
#include "game/events/races/streak_race/streak_race_custom_field.h"

#include "engine/text/text.h"
#include "game/events/races/streak_race/streak_indicator.h"
#include "game/events/races/streak_race/streak_race.h"

REGISTER_TYPE(StreakRaceCustomField);

using namespace InGameEvents;

Ref<StreakRace> StreakRaceCustomField::StreakRace() {
    // The full name is needed because the plain one means this method here.
    return InGameEvent().As<::InGameEvents::StreakRace>();
}

void StreakRaceCustomField::Describe(Fields& fields) {
    InGameEventCustomField::Describe(fields);
    fields.Required("multiplierText", multiplierText);
    fields.Required("streakIndicator", streakIndicator);
}

void StreakRaceCustomField::Initialize() {
    multiplierText->SetText(fmt::format("X{}", StreakRace()->CurrentMultiplier()));
    streakIndicator->Initialize();
    ContinuePanelCustomField::Initialize();
}
