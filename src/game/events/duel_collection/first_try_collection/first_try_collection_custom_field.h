#pragma once

#include "game/events/framework/level/in_game_event_custom_field.h"

namespace InGameEvents {
class FirstTryCollection;
}

/// The album's page: the cat that giving up the level leaves hidden.
class FirstTryCollectionCustomField : public InGameEventCustomField {
public:
    void Describe(Fields& fields) override;
    void Initialize() override;
    /// Empty when the field is bound to another kind of event.
    Ref<InGameEvents::FirstTryCollection> FirstTryCollection();

private:
    Ref<Text> descriptionText;
    Ref<Image> collectedObjectIcon;
};
