/*
 * Gives the paint trigger its single-use form: one Pop sends the sparks to the chosen bubbles and
 * then pops the tube itself. Its particles take the same targetColor as the bubbles.
 */
#include "game/level/pieces/blocks/paint/color_tube.h"

#include "game/foundation/audio/sound_and_music.h"
#include "game/level/pieces/blocks/paint/paint_effect.h"

namespace {

/// Missiles leave it until last.
constexpr int MISSILE_MARGIN = 100;

} // namespace

REGISTER_TYPE(ColorTube);

void ColorTube::Initialize(const std::shared_ptr<GameUnit>& unit) {
    TriggerColorUnit::Initialize(unit);
    unit->SetSprites(unitMainSpriteRenderer);
}

int ColorTube::DurabilityMargin() const {
    return MISSILE_MARGIN;
}

void ColorTube::Pop(bool isParticlesNeeded, PopResource resource) {
    OnPopActionStart();
    // Comes before Unit::Pop because the sparks start from the tube's position while it is still
    // in place.
    PaintTargets();
    Unit::Pop(isParticlesNeeded, resource);
}

void ColorTube::PlayPopParticle() {
    PlayPaintEffect(ObjectType::ColorTubePopParticle, node->Position(), targetColor);
}

void ColorTube::PlayPopSound() {
    PlaySound(SoundEffectType::ColorTubePop);
}
