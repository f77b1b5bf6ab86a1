#pragma once

#include "engine/scene/component.h"
#include "game/economy/gifts/gift_items.h"

// NOT BUILT YET
/// The pooled picture of a reward that builds a piece of the scenery.
class EnvironmentBuilderObject : public Component {
public:
    void Initialize(std::shared_ptr<Gifts::EnvironmentItemBuilder> item, bool autoDisable) {}
};
