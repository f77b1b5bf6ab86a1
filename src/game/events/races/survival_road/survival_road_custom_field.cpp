/*
 * Fills the road's field on the continue panel once, at initialization: the radial bar and the
 * text both take the current step and the step count straight from the bound event.
 */
#include "game/events/races/survival_road/survival_road_custom_field.h"

#include "engine/text/text.h"
#include "game/events/framework/ui/progression_bar.h"
#include "game/events/races/survival_road/survival_road.h"

REGISTER_TYPE(SurvivalRoadCustomField);

using namespace InGameEvents;

namespace {

constexpr float RADIAL_FILL_SECONDS = 0.5f;

} // namespace

Ref<SurvivalRoad> SurvivalRoadCustomField::SurvivalRoad() {
    return InGameEvent().As<::InGameEvents::SurvivalRoad>();
}

void SurvivalRoadCustomField::Describe(Fields& fields) {
    InGameEventCustomField::Describe(fields);
    fields.Required("radialBar", radialBar);
    fields.Required("currentStepIndexText", currentStepIndexText);
}

// The field must already be bound to a road when this runs, since the event that the cast gives is
// used at once.
void SurvivalRoadCustomField::Initialize() {
    const Ref<::InGameEvents::SurvivalRoad> road = SurvivalRoad();
    radialBar->SetFillAmount({}, {.current = road->CurrentStepIndex(),
                                  .max = road->StepCount(),
                                  .showClaim = true,
                                  .duration = RADIAL_FILL_SECONDS});
    currentStepIndexText->SetText(Progress(road->CurrentStepIndex(), road->StepCount()));
    ContinuePanelCustomField::Initialize();
}
