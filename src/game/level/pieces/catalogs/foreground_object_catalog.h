#pragma once

#include "engine/render/sprite.h"
#include "game/foundation/catalog.h"
#include "game/ui/catalogs/map.h"

NAMED_ENUM(ForegroundObjectType, Small, Medium, Large);

struct EnvironmentForegroundSprite {
    void Describe(Fields& fields);

    EnvironmentType environmentType = EnvironmentType::Canyon;
    ForegroundObjectType foregroundObjectType = ForegroundObjectType::Small;
    Sprite foregroundSprite;
};

/// The decorations that stand in front of a level, for each environment and size.
class ForegroundObjectCatalog : public SingletonScriptableObject<ForegroundObjectCatalog> {
public:
    void Describe(Fields& fields) override;

    std::vector<EnvironmentForegroundSprite> GetEnvironmentForegroundSprites(EnvironmentType environment,
                                                                             ForegroundObjectType size) const;
    /// The last one for an index past the end; nothing when no entry fits.
    std::optional<EnvironmentForegroundSprite>
    GetEnvironmentForegroundSprite(EnvironmentType environment, ForegroundObjectType size, int index) const;

private:
    std::vector<EnvironmentForegroundSprite> environmentForegroundSprites;
};
