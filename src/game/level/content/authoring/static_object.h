#pragma once

#include "game/level/content/records/static_object.h"
#include "game/level/pieces/catalogs/surprise_pack_spawn_ratios.h"

namespace LevelEditor {

/// Marks the place of a unit while a level is authored.
class StaticObject : public Component {
public:
    void Describe(Fields& fields) override;

    /// Its record, with the place where it stands now.
    virtual StaticObjectData ToData() const;

    StaticObjectData data;
};

/// An authored paint spinner, which writes how many bubbles it takes into its record.
class PaintSpinner : public StaticObject {
public:
    void Describe(Fields& fields) override;
    StaticObjectData ToData() const override;

    int targetBubbleCount = 1;
};

/// An authored surprise pack, which writes the boosters that it may hold into its record.
class SurprisePack : public StaticObject {
public:
    void Describe(Fields& fields) override;
    /// A pack without a table of its own keeps its record's custom data, and plays with the default table.
    StaticObjectData ToData() const override;

    SurprisePackSpawnRatios spawnRatios;
};

} // namespace LevelEditor
