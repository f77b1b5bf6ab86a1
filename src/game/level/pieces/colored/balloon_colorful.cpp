/*
 * Tints a balloon's light from its template and lets a neighbouring pop hit the balloon if the
 * colours match; a pop of another colour does nothing. The burst takes its material from the
 * colour held at that moment.
 */
#include "game/level/pieces/colored/balloon_colorful.h"

#include "game/foundation/audio/sound_and_music.h"
#include "game/level/pieces/catalogs/color_catalog.h"

REGISTER_TYPE(BalloonColorful);

void BalloonColorful::Initialize(const std::shared_ptr<GameUnit>& unit) {
    ColorUnit::Initialize(unit);
    lightEffectSpriteRenderer->SetColor(unit->GetLightEffectColor());
}

void BalloonColorful::NeighbourPopped(UnitColor checkColor) {
    if (checkColor == unitColor) {
        TakeTouchHit();
    }
}

void BalloonColorful::PlayPopParticle() {
    PlayEffect(ObjectType::BalloonColorfulPopParticle,
               ColorCatalog::Instance()->GetBalloonColorfulParticleMaterial(unitColor));
}

void BalloonColorful::PlayPopSound() {
    PlaySound(SoundEffectType::BalloonColorfulPop);
}
