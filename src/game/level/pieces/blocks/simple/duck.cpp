/*
 * Ties the duck's pop to the water system and stops it being a target once the game is finished.
 */
#include "game/level/pieces/blocks/simple/duck.h"

#include "game/foundation/audio/sound_and_music.h"
#include "game/level/loop/game_manager.h"
#include "game/level/pieces/water/water_system.h"

REGISTER_TYPE(Duck);

bool Duck::IsTargetable() const {
    return Block::IsTargetable() && !GameManager::Instance()->IsGameFinished();
}

void Duck::Pop(bool isParticlesNeeded, PopResource popResource) {
    // A refused hit returns false here and leaves the water as it is.
    if (PopIfReady(isParticlesNeeded, popResource)) {
        WaterSystem::Instance()->Rise();
    }
}

void Duck::PlayPopParticle() {
    PlayEffect(ObjectType::DuckPopParticle);
}

void Duck::PlayPopSound() {
    PlaySound(SoundEffectType::DuckPop);
}
