#pragma once

#include "game/events/framework/level/in_game_event_custom_field.h"

namespace InGameEvents {
class TeamJourney;
}
namespace Gifts::UI {
class GiftChestUI;
}

/// The journey's warning on the continue panel: the chest of the present stage, which giving up loses.
class TeamJourneyCustomField : public InGameEventCustomField {
public:
    void Describe(Fields& fields) override;
    void Initialize() override;
    /// Empty when the field is bound to another kind of event.
    Ref<InGameEvents::TeamJourney> TeamJourney();

private:
    Ref<Text> descriptionText;
    Ref<Text> progressBarText;
    Ref<Gifts::UI::GiftChestUI> chest;
};
