/*
 * Counts hits down in its lives and throws a unit when a hit finds them at zero. Initialize clears
 * the unit to throw and OnPlaced supplies it, so OnPlaced has to come second.
 */
#include "game/level/pieces/blocks/releasing/spawn_machine.h"

#include "game/level/loop/game_manager.h"
#include "game/level/pieces/blocks/unit_throw.h"

REGISTER_TYPE(SpawnMachine);

void SpawnMachine::Describe(Fields& fields) {
    Block::Describe(fields);
    fields.Required("spawnUnitIcon", spawnUnitIcon);
    fields.Required("spawnRefPoint", spawnRefPoint);
    fields("spawnAmount", spawnAmount);
}

void SpawnMachine::Initialize(const std::shared_ptr<GameUnit>& unit) {
    Block::SetLives(unit);
    // Kept because SetLives puts this count back when it is given a negative value.
    defaultLives = lives;
    SetSpawnUnit(nullptr);
}

void SpawnMachine::OnPlaced(const std::vector<std::shared_ptr<GameUnit>>& related, const std::string&) {
    SetSpawnUnit(related.at(0));
}

void SpawnMachine::SetSpawnUnit(std::shared_ptr<GameUnit> gameUnit) {
    gameUnitToSpawn = std::move(gameUnit);
    const Sprite icon = gameUnitToSpawn ? gameUnitToSpawn->GetMainSprite() : Sprite();
    spawnUnitIcon->SetSprite(icon);
    if (icon) {
        const Vec2 size = icon.WorldSize();
        // Dividing by the longer side fits the icon into one unit and keeps its shape: 2 by 4
        // becomes 0.5 by 1.
        spawnUnitIcon->SetSize(size / std::max(size.x, size.y));
    }
}

void SpawnMachine::Pop(bool, PopResource popResource) {
    if (GameManager::Instance()->IsGameFinished()) {
        SetChecked(false, popResource);
    } else if (IsReadyToPop(popResource)) {
        // Tested before LoseLife, so the hit that brings lives from 1 to 0 throws nothing yet.
        if (lives == 0) {
            SpawnObject();
        }
        LoseLife(false, popResource);
    }
}

void SpawnMachine::SpawnObject() const {
    if (gameUnitToSpawn) {
        const UnitThrow batch{.gameUnit = gameUnitToSpawn,
                              .from = spawnRefPoint->Position(),
                              .grows = true,
                              .reachesTopInFlightTime = true};
        batch.Launch(spawnAmount);
    }
}
