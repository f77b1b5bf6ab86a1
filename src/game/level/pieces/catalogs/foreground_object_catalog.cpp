/*
 * Filters the decorations by environment and size, and picks one of them by index. The filter
 * keeps the order of the asset, so that order decides which sprite an index means.
 */
#include "game/level/pieces/catalogs/foreground_object_catalog.h"

REGISTER_TYPE(ForegroundObjectCatalog);

void EnvironmentForegroundSprite::Describe(Fields& fields) {
    // An entry may leave out environment and size; it then keeps the defaults of the struct,
    // Canyon and Small.
    fields("environmentType", environmentType);
    fields("foregroundObjectType", foregroundObjectType);
    fields.Required("foregroundSprite", foregroundSprite);
}

void ForegroundObjectCatalog::Describe(Fields& fields) {
    fields("environmentForegroundSprites", environmentForegroundSprites);
}

std::vector<EnvironmentForegroundSprite>
ForegroundObjectCatalog::GetEnvironmentForegroundSprites(EnvironmentType environment, ForegroundObjectType size) const {
    std::vector<EnvironmentForegroundSprite> found = environmentForegroundSprites;
    std::erase_if(found, [=](const EnvironmentForegroundSprite& entry) {
        return entry.environmentType != environment || entry.foregroundObjectType != size;
    });
    return found;
}

std::optional<EnvironmentForegroundSprite>
ForegroundObjectCatalog::GetEnvironmentForegroundSprite(EnvironmentType environment, ForegroundObjectType size,
                                                        int index) const {
    const std::vector<EnvironmentForegroundSprite> found = GetEnvironmentForegroundSprites(environment, size);
    // Must come before the clamp, whose upper bound would be -1 for an empty list.
    if (found.empty()) {
        return std::nullopt;
    }
    // With three matches, index 5 gives the last one, at 2, and index -1 gives the first.
    return found[Clamp(index, 0, static_cast<int>(found.size()) - 1)];
}
