/*
 * Plays an effect and sound for each stage of the pack, and throws out hives with the hit that
 * finishes it. Pop decides on the throw itself and leaves the rest of the hit to Block.
 */
#include "game/level/pieces/blocks/releasing/hive_pack.h"

#include "game/foundation/audio/sound_and_music.h"
#include "game/level/loop/game_manager.h"
#include "game/level/pieces/blocks/releasing/stage_effects.h"
#include "game/level/pieces/blocks/unit_throw.h"
#include "game/level/pieces/catalogs/game_unit_catalog.h"

REGISTER_TYPE(HivePack);

namespace {

// The tables for particles and sounds have five entries each and are both indexed by lives, so
// they need to change together.
constexpr std::array PARTICLES = {ObjectType::HivePackPopParticle_1, ObjectType::HivePackPopParticle_2,
                                  ObjectType::HivePackPopParticle_3, ObjectType::HivePackPopParticle_4,
                                  ObjectType::HivePackPopParticle_5};
constexpr std::array SOUNDS = {SoundEffectType::HivePackPop1a, SoundEffectType::HivePackPop2,
                               SoundEffectType::HivePackPop3, SoundEffectType::HivePackPop4,
                               SoundEffectType::HivePackPop5};

} // namespace

void HivePack::Pop(bool isParticlesNeeded, PopResource popResource) {
    // Tested before Block::Pop handles the hit, so lives <= 1 means this is the last one. A locked
    // pack or a finished level throws no hives, but the hit still goes on to Block.
    if (IsUnlocked() && lives <= 1 && !GameManager::Instance()->IsGameFinished()) {
        OnPopActionStart();
        CreateChildren();
    }
    Block::Pop(isParticlesNeeded, popResource);
}

void HivePack::CreateChildren() {
    const auto hive = GameUnitCatalog::Instance()->GetGameUnit(UnitIdentity(UnitType::Hive));
    UnitThrow{.gameUnit = hive, .from = node->Position(), .style = UnitStyle::Style1, .prefersHighPlaces = true}.Launch(
        HIVES);
    PlaySound(SoundEffectType::HivePackPop1b);
}

void HivePack::PlayPopParticle() {
    PlayEffect(EffectOfStage(PARTICLES, lives));
}

void HivePack::PlayPopSound() {
    PlaySound(EffectOfStage(SOUNDS, lives));
}
