#pragma once

#include "game/foundation/catalog.h"
#include "game/level/pieces/unit_identity.h"

struct SurprisePackSpawnRatio {
    void Describe(Fields& fields);

    UnitType unitType = UnitType::None;
    BoosterType boosterType = BoosterType::None;
    float ratio = 0;
};

/// What a surprise pack may hold, and how likely each is.
struct SurprisePackSpawnRatios {
    void Describe(Fields& fields) { fields("ratios", ratios); }

    std::vector<SurprisePackSpawnRatio> ratios;
};

/// The table of a pack that has none of its own.
class SurprisePackDefaultSpawnRatios : public SingletonScriptableObject<SurprisePackDefaultSpawnRatios> {
public:
    void Describe(Fields& fields) override { fields.Required("spawnRatios", spawnRatios); }

    SurprisePackSpawnRatios spawnRatios;
};
