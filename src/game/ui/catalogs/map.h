#pragma once

#include "engine/core/named_enum.h"
#include "engine/scene/component.h"

NAMED_ENUM(EnvironmentType, Canyon, Desert, City, Island);

/// Marks the root of a level's map, and says which look it was made for.
class Map : public Component {
public:
    void Describe(Fields& fields) override;

    EnvironmentType environmentType = EnvironmentType::City;
};
