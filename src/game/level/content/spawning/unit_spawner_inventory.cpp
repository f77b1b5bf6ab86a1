/*
 * Places the boosters chosen before the level, one after another, while the game is in its own
 * status for that. Each takes the position of a unit that is sent back to the top, or drops in
 * from there if no place was found. After the last one the cached selection is settled and the
 * gifts are reset, so an empty list of items, which returns at once, leaves both untouched.
 */
#include "game/economy/inventory/booster_selection_controller.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/spawning/unit_spawner.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/boosters/booster.h"
#include "game/level/pieces/catalogs/game_unit_catalog.h"
#include "game/level/pieces/unit_lookup.h"

namespace {

constexpr int PAUSE_BETWEEN_ITEMS_MS = 500;
constexpr float GROW_SECONDS = 0.5f;

/// Without a place to take, the booster drops in from the top.
void PlaceBooster(InventoryItemType item, const Ref<Node>& safePlace, int mergedBubbleCount) {
    const Ref<Unit> displaced = safePlace ? Extensions::GetUnitComponent(safePlace) : nullptr;
    // Has to be read before RespawnUnit, which moves the displaced unit to the spawn position;
    // otherwise the booster would appear at the top instead of in the gap.
    const Vec2 position = displaced ? displaced->node->Position() : LevelManager::Instance()->GetSpawnPosition();
    if (displaced) {
        UnitSpawner::RespawnUnit(displaced);
    }
    ObjectPoolController& pools = *ObjectPoolController::Instance();
    const auto gameUnit = GameUnitCatalog::Instance()->GetGameUnit(UnitSpawner::CastInventoryItem(item));
    // The cast relies on CastInventoryItem giving a booster identity for every item.
    const Ref<Booster> booster = pools.GetUnit(gameUnit, position).As<Booster>();
    // The sparkle rides with the booster as it settles into the gap.
    const Ref<ParticleSystem> sparkle = pools.GetParticleEffect(ObjectType::InventoryItemInstantiateParticle, position);
    sparkle->node->SetParent(booster->node, false);
    sparkle->node->SetLocalPosition({});
    booster->SetSize(mergedBubbleCount, GROW_SECONDS);
    // Raised here because the booster comes straight from the pool and not through
    // LevelUnitData::Drop, which would report the spawner as its source.
    LevelSignals::OnAnyBoosterSpawn(booster, BoosterSpawnResource::Inventory);
}

} // namespace

UnitIdentity UnitSpawner::CastInventoryItem(InventoryItemType item) {
    switch (item) {
    case InventoryItemType::CrossRocket:
        return {UnitType::Booster, BoosterType::CrossRocket};
    case InventoryItemType::Bomb:
        return {UnitType::Booster, BoosterType::Bomb};
    // Every item without a case of its own ends up as a horizontal rocket, so a new kind of item
    // needs a case here.
    default:
        return {UnitType::Booster, BoosterType::HorizontalRocket};
    }
}

Task UnitSpawner::SpawnInventoryItems(std::vector<InventoryItemType> items, int mergedBubbleCount,
                                      std::vector<InventoryItemType> rewardedItems) {
    if (items.empty()) {
        co_return;
    }
    const CancellationToken cancellation = GameManager::Instance()->InGameToken();
    GameManager::Instance()->SetGameStatus(GameStatus::SpawningInventoryItems);
    // Seeded by the level, so that each level fills other places and a level fills the same ones every time it is
    // played: the number of objects that the menus made before it must not move its boosters.
    const std::vector<Ref<Node>> places = UnitsController::Instance()->GetSafePositions(
        static_cast<int>(items.size()), UserDataController::Instance()->levelIndex);
    for (std::size_t index = 0; index < items.size(); ++index) {
        // The first booster comes without a pause; three items appear at about 0, 500 and 1000 ms.
        if (index > 0) {
            co_await Delay(PAUSE_BETWEEN_ITEMS_MS, cancellation);
        }
        // There must be one entry per item, since at() throws beyond the end; a null entry is fine
        // and makes the booster drop in.
        PlaceBooster(items[index], places.at(index), mergedBubbleCount);
    }

    BoosterSelectionController& selection = *InventorySystem::Instance()->boosterSelectionController;
    // Gifts have to leave the cache before RemoveCachedBoosters below, which charges the player
    // for what is still in it.
    for (const InventoryItemType gift : rewardedItems) {
        selection.RemoveCachedBooster(gift);
    }
    GameManager::Instance()->RemoveFromGameStatus(GameStatus::SpawningInventoryItems);
    selection.RemoveCachedBoosters();
    InventorySystem::Instance()->ResetPreLevelGifts();
}
