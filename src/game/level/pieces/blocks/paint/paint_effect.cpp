/*
 * Fetches a particle effect from the pool and tints it, children included, with the particle
 * colours of the matching tube in the catalog.
 */
#include "game/level/pieces/blocks/paint/paint_effect.h"

#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/pieces/catalogs/game_unit_catalog.h"

Ref<ParticleSystem> PlayPaintEffect(ObjectType type, Vec2 position, UnitColor color, bool autoDestroy) {
    const Ref<ParticleSystem> effect =
        ObjectPoolController::Instance()->GetParticleEffect(type, position, 0, true, autoDestroy);
    // When the catalog has no tube for the colour, the effect is still returned, with its colours
    // left as they are.
    if (const auto tube = GameUnitCatalog::Instance()->GetGameUnit(UnitIdentity(UnitType::ColorTube, color))) {
        for (const Ref<ParticleSystem>& layer : effect->node->GetAllInChildren<ParticleSystem>()) {
            layer->Settings().SetStartColor(tube->GetParticleMainColor(), tube->GetParticleAltColor());
        }
    }
    return effect;
}
