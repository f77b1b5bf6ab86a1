/*
 * Takes an egg through its two layers, where two lives mean foil and any other number a bare egg.
 * While the foil is on, the colour decides which pop may hit and which material the particles get.
 * Effect and sound follow the lives held at the moment of the call.
 */
#include "game/level/pieces/colored/chocolate_egg.h"

#include "game/foundation/audio/sound_and_music.h"
#include "game/level/pieces/catalogs/color_catalog.h"

REGISTER_TYPE(ChocolateEgg);

void ChocolateEgg::Initialize(const std::shared_ptr<GameUnit>& unit) {
    unitColor = unit->unitColor;
    Block::Initialize(unit);
}

void ChocolateEgg::SetLives(int value) {
    // The colour goes before the base call, so that code run there already finds an egg without
    // one. The identity's colour is then None as well.
    if (value == 1) {
        unitColor = UnitColor::None;
    }
    Block::SetLives(value);
}

void ChocolateEgg::SetLives(const std::shared_ptr<GameUnit>& gameUnit) {
    Block::SetLives(gameUnit);
    lightEffectSpriteRenderer->SetColor(gameUnit->GetLightEffectColor());
}

void ChocolateEgg::NeighbourPopped(UnitColor checkColor) {
    if (!IsWrapped() || checkColor == unitColor) {
        TakeTouchHit();
    }
}

ObjectType ChocolateEgg::GetAvailableParticleType() const {
    return IsWrapped() ? ObjectType::ChocolateEggPopParticle_2 : ObjectType::ChocolateEggPopParticle_1;
}

SoundEffectType ChocolateEgg::GetAvailableSoundType() const {
    return IsWrapped() ? SoundEffectType::ChocolateEggPop2 : SoundEffectType::ChocolateEggPop1;
}

void ChocolateEgg::PlayPopParticle() {
    if (IsWrapped()) {
        PlayEffect(GetAvailableParticleType(), ColorCatalog::Instance()->GetChocolateEggParticleMaterial(unitColor));
    } else {
        PlayEffect(GetAvailableParticleType());
    }
}

void ChocolateEgg::PlayPopSound() {
    PlaySound(GetAvailableSoundType());
}
