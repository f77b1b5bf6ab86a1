#pragma once

#include "game/level/content/records/static_object.h"

namespace LevelEditor {

/// Marks the place of a unit while a level is authored.
class StaticObject : public Component {
public:
    /// Its record, with the place where it stands now.
    StaticObjectData ToData() const {
        StaticObjectData placed = data;
        placed.serializedTransform2D = SerializedTransform2D(node);
        return placed;
    }

    StaticObjectData data;
};

} // namespace LevelEditor
