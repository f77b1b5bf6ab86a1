/*
 * Shows the inner sprite by the lives the donut is given, and picks the pop effects by whether
 * exactly two are left.
 */
#include "game/level/pieces/blocks/simple/donut.h"

#include "game/foundation/audio/sound_and_music.h"

REGISTER_TYPE(Donut);

void Donut::Describe(Fields& fields) {
    Block::Describe(fields);
    fields.Required("unitInnerSpriteRenderer", unitInnerSpriteRenderer);
}

void Donut::SetLives(const std::shared_ptr<GameUnit>& gameUnit) {
    Block::SetLives(gameUnit);
    // Set both ways, so a reused donut gets its filling back.
    unitInnerSpriteRenderer->SetAlpha(lives >= 2 ? 1 : 0);
}

void Donut::PlayPopParticle() {
    PlayEffect(lives == 2 ? ObjectType::DonutPopParticle_1 : ObjectType::DonutPopParticle_0);
}

void Donut::PlayPopSound() {
    PlaySound(lives == 2 ? SoundEffectType::DonutPop1 : SoundEffectType::DonutPop2);
}
