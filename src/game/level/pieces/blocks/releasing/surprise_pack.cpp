/*
 * Releases one randomly drawn piece on the hit that takes the last life. The table comes from the
 * custom data or, if that gave none, from the shared defaults at the moment of the draw. Particles
 * and sounds are chosen by the lives.
 */
#include "game/level/pieces/blocks/releasing/surprise_pack.h"

#include "engine/core/json.h"
#include "engine/core/random.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/signals.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/pieces/blocks/releasing/stage_effects.h"
#include "game/level/pieces/boosters/booster.h"
#include "game/level/pieces/catalogs/game_unit_catalog.h"

REGISTER_TYPE(SurprisePack);

namespace {

constexpr std::array PARTICLES = {ObjectType::SurprisePackPopParticle_1, ObjectType::SurprisePackPopParticle_2,
                                  ObjectType::SurprisePackPopParticle_3};
constexpr std::array SOUNDS = {SoundEffectType::SurprisePackPop1, SoundEffectType::SurprisePackPop2,
                               SoundEffectType::SurprisePackPop3};

// Picks an entry with a chance in proportion to its ratio. With ratios 1 and 3 and a draw of 1.5,
// the running sum goes 1, then 4, so the second entry wins.
UnitIdentity Draw(const std::vector<SurprisePackSpawnRatio>& table) {
    float total = 0;
    for (const SurprisePackSpawnRatio& entry : table) {
        total += entry.ratio;
    }
    const float drawn = Random::Range(0.0f, total);
    float reached = 0;
    for (const SurprisePackSpawnRatio& entry : table) {
        reached += entry.ratio;
        if (drawn < reached) {
            return {entry.unitType, entry.boosterType};
        }
    }
    // Reached when no running sum passes the draw, as with an empty table.
    return {UnitType::Booster, BoosterType::HorizontalRocket};
}

} // namespace

void SurprisePack::Reset() {
    Block::Reset();
    // Without this, a pack with empty custom data would draw from the table of its earlier use.
    spawnRatios = {};
}

void SurprisePack::ParseCustomData(const std::string& customData) {
    if (!customData.empty()) {
        spawnRatios = Json::Read<SurprisePackSpawnRatios>(customData);
    }
}

void SurprisePack::Pop(bool isParticlesNeeded, PopResource popResource) {
    // Runs before Block::Pop, so lives is still the count before this hit: 2 releases nothing, 1
    // does.
    if (IsUnlocked() && lives <= 1 && !GameManager::Instance()->IsGameFinished()) {
        SpawnRandomBooster();
    }
    Block::Pop(isParticlesNeeded, popResource);
}

void SurprisePack::SpawnRandomBooster() {
    if (spawnRatios.ratios.empty()) {
        spawnRatios = SurprisePackDefaultSpawnRatios::Instance()->spawnRatios;
    }
    const UnitIdentity identity = Draw(spawnRatios.ratios);
    const std::shared_ptr<GameUnit> content = GameUnitCatalog::Instance()->GetGameUnit(identity);
    if (!content) {
        throw std::out_of_range("a surprise pack cannot hold a " + EnumName(identity.type));
    }
    const Ref<Unit> released = ObjectPoolController::Instance()->GetUnit(content, node->Position());
    // The drawn piece need not be a booster, and the signal goes out only for one that is.
    if (const Ref<Booster> booster = released.As<Booster>()) {
        LevelSignals::OnAnyBoosterSpawn(booster, BoosterSpawnResource::SurprisePack);
    }
}

void SurprisePack::PlayPopParticle() {
    PlayEffect(EffectOfStage(PARTICLES, lives));
}

void SurprisePack::PlayPopSound() {
    PlaySound(EffectOfStage(SOUNDS, lives));
}
