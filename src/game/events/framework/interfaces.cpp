/*
 * Answers and resets a spawner's conditions, always through SpawnConditions, which swaps
 * conditions not marked modifiable for the spawner's own copy. Changes made through one spawner
 * therefore do not reach others that share the original.
 */
#include "game/event_face/interfaces.h"

#include "game/events/framework/game_unit_spawn_conditions.h"

namespace InGameEvents::Interfaces {

bool ISpawner::ReadyToSpawnObject() {
    return SpawnConditions().ReadyToSpawnObject();
}

void ISpawner::ResetSpawnConditions() {
    SpawnConditions().ResetSpawnConditions();
}

GameUnitSpawnConditions& ISpawner::SpawnConditions() {
    if (!gameUnitSpawnConditions->isModifiable) {
        gameUnitSpawnConditions = std::make_shared<GameUnitSpawnConditions>(*gameUnitSpawnConditions);
        gameUnitSpawnConditions->isModifiable = true;
    }
    return *gameUnitSpawnConditions;
}

} // namespace InGameEvents::Interfaces
