/*
 * Registers the map marker and describes its environment as a field.
 */
#include "game/ui/catalogs/map.h"

#include "engine/core/fields.h"

REGISTER_TYPE(Map);

void Map::Describe(Fields& fields) {
    fields("environmentType", environmentType);
}
