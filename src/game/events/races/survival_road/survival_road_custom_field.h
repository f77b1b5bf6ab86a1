#pragma once

#include "game/events/framework/level/in_game_event_custom_field.h"

namespace InGameEvents {
class SurvivalRoad;
namespace MenuButton {
class RadialBar;
}
} // namespace InGameEvents

/// The road's warning on the continue panel: how far along it the player is.
class SurvivalRoadCustomField : public InGameEventCustomField {
public:
    void Describe(Fields& fields) override;
    void Initialize() override;
    /// Empty when the field is bound to another kind of event.
    Ref<InGameEvents::SurvivalRoad> SurvivalRoad();

private:
    Ref<InGameEvents::MenuButton::RadialBar> radialBar;
    Ref<Text> currentStepIndexText;
};
