#pragma once

#include "game/events/framework/level/in_game_event_custom_field.h"

class StreakIndicator;
namespace InGameEvents {
class StreakRace;
}

/// The race's warning on the continue panel: the multiplier and the streak that giving up ends.
class StreakRaceCustomField : public InGameEventCustomField {
public:
    void Describe(Fields& fields) override;
    void Initialize() override;
    /// Empty when the field is bound to another kind of event.
    Ref<InGameEvents::StreakRace> StreakRace();

private:
    Ref<Text> multiplierText;
    Ref<StreakIndicator> streakIndicator;
};
