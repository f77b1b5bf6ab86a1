/*
 * Ties the type, booster and ratio of one weighted row to its keys.
 */
#include "game/level/pieces/catalogs/surprise_pack_spawn_ratios.h"

REGISTER_TYPE(SurprisePackDefaultSpawnRatios);

void SurprisePackSpawnRatio::Describe(Fields& fields) {
    fields("unitType", unitType);
    fields("boosterType", boosterType);
    fields("ratio", ratio);
}
