#pragma once

#include "game/events/framework/level/in_game_event_custom_field.h"

class ProgressionTargetIndicator;
namespace InGameEvents {
class ZudOriv;
}

/// The pass's warning on the continue panel: the stage that giving up keeps out of reach.
class ZudOrivCustomField : public InGameEventCustomField {
public:
    void Describe(Fields& fields) override;
    void Initialize() override;
    /// Empty when the field is bound to another kind of event.
    Ref<InGameEvents::ZudOriv> ZudOriv();

protected:
    void OnDisable() override;

private:
    Ref<Text> descriptionText;
    Ref<Text> progressRateText;
    Ref<ProgressionTargetIndicator> targetIndicator;
};
