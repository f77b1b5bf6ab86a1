/*
 * Gives the splitting ball a light sprite that comes from its unit, and picks the sound by whether
 * one life is left. The particle does not vary.
 */
#include "game/level/pieces/blocks/splitting/beach_ball.h"

#include "game/foundation/audio/sound_and_music.h"

REGISTER_TYPE(BeachBall);

void BeachBall::Initialize(const std::shared_ptr<GameUnit>& unit) {
    SplittingBall::Initialize(unit);
    lightEffectSpriteRenderer->SetSprite(unit->GetLightSprite());
}

void BeachBall::PlayPopParticle() {
    PlayEffect(ObjectType::BeachBallPopParticle);
}

void BeachBall::PlayPopSound() {
    PlaySound(lives == 1 ? SoundEffectType::BeachBallPop1 : SoundEffectType::BeachBallPop2);
}
