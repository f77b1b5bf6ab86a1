/*
 * Keeps a shuffled stack of units and drops them one by one while fewer than the limit are active.
 * The constructor turns the zone's packs into entries with a count; a fill puts that many copies
 * of each on the stack, adds event units and shuffles. An easy game can fill differently, scaling
 * the counts by whether a unit is a goal and unlocking some copies. SpawnNextUnit takes from the
 * front and refills when the stack runs out, so the supply does not end with the counts.
 */
#include "game/level/content/spawning/level_dynamic_unit_spawner.h"

#include "engine/core/numbers.h"
#include "game/event_face/events.h"
#include "game/foundation/constants.h"
#include "game/foundation/extensions/collections.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/skill/user_ranking_system.h"
#include "game/level/content/zones/game_unit_spawner.h"
#include "game/level/content/zones/game_zone_profiler.h"
#include "game/level/loop/game_manager.h"
#include "game/level/pieces/catalogs/game_unit_catalog.h"
#include "game/level/pieces/unit.h"

namespace {

// What an easy game does to a stack.
constexpr float GOAL_BUBBLE_SCALE = 1.5f;
constexpr float BLOCKER_SCALE = 0.2f;
constexpr float UNLOCK_CHANCE = 0.75f;
constexpr float SHUFFLE_PERCENT = 50;

bool IsEasyGame() {
    return GameZoneProfiler::Instance()->IsEasyGame();
}

bool IsEventUnit(const UnitIdentityWithUnitState& item) {
    return item.unitIdentity.IsEventObject();
}

// Scales goal bubbles up, and units that are neither bubble nor goal down: a count of 10 becomes
// 15 or 2. Bubbles that are no goal and goals that are no bubble keep their count. SortByGoals
// must have set the priority before.
int EasedCount(const LevelUnitData& entry) {
    const bool isBubble = entry.unit->unitType == UnitType::Bubble;
    const bool isWanted = entry.priority == 1;
    if (isBubble != isWanted) {
        return entry.count;
    }
    return Numbers::ToInt(static_cast<float>(entry.count) * (isWanted ? GOAL_BUBBLE_SCALE : BLOCKER_SCALE));
}

// Drawn anew for each copy, so one entry can yield copies in different states. Boosters keep
// theirs.
UnitState EasedState(const LevelUnitData& entry) {
    const bool mayUnlock = entry.unit->unitType != UnitType::Booster && entry.unitState != UnitState::Unlocked;
    return mayUnlock && Random::Value() < UNLOCK_CHANCE ? UnitState::Unlocked : entry.unitState;
}

} // namespace

LevelDynamicUnitSpawner::LevelDynamicUnitSpawner(const GameUnitSpawner& zoneSpawner)
    : concurrentUnitLimit(zoneSpawner.gameUnitLimit) {
    for (const GameUnitPack& pack : zoneSpawner.gameUnitPacks) {
        // The amount is worked out with the rank of this moment, and later refills reuse it.
        unitDatas.push_back(std::make_shared<LevelUnitData>(pack.gameUnit, pack.unitState, GetValueWithUserRank(pack),
                                                            pack.customData));
    }
}

int LevelDynamicUnitSpawner::GetValueWithUserRank(const GameUnitPack& pack) {
    return pack.multipleValue ? AmountAtRank(pack.valueMax, pack.valueMin, UserRankingSystem::Instance()->GetUserRank())
                              : pack.value;
}

void LevelDynamicUnitSpawner::FillRandomStackOnInitialize() {
    IsEasyGame() ? FillRandomStackThroughGameState() : FillRandomStack();
}

void LevelDynamicUnitSpawner::FillRandomStack() {
    randomStack.clear();
    for (const auto& entry : unitDatas) {
        // The max is needed because a negative count would turn into a huge unsigned number. Each
        // item keeps its entry, from which SpawnNextUnit reads the custom data.
        randomStack.insert(randomStack.end(), std::max(entry->count, 0),
                           {entry->unit->GetUnitIdentity(), entry->unitState, entry});
    }
    TryToAddInGameEventUnits();
    ShuffleRandomStack();
}

// In an easy game this rebuilds even a stack that still has items; otherwise it fills only an
// empty one.
void LevelDynamicUnitSpawner::FillRandomStackThroughGameState() {
    if (!IsEasyGame()) {
        if (randomStack.empty()) {
            FillRandomStack();
        }
        return;
    }
    if (randomStack.empty()) {
        TryToAddInGameEventUnits();
    } else {
        // Event units still waiting are kept and not added again, so a rebuild does not multiply
        // them.
        std::erase_if(randomStack, std::not_fn(IsEventUnit));
    }
    // Must come before the loop: EasedCount reads the priority set here, and the order of the
    // entries becomes the order of the stack that goes into the shuffle.
    SortByGoals();
    for (const auto& entry : unitDatas) {
        for (int copy = EasedCount(*entry); copy > 0; --copy) {
            randomStack.push_back({entry->unit->GetUnitIdentity(), EasedState(*entry), entry});
        }
    }
    ShuffleRandomStack();
}

void LevelDynamicUnitSpawner::SortByGoals() {
    for (const auto& entry : unitDatas) {
        const UnitIdentity kind(entry->unit->unitType, entry->unit->unitColor);
        entry->priority = LevelManager::Instance()->GetRegisteredGoalListeners(kind, false, true).empty() ? 0 : 1;
    }
    // The negated priority puts goals first, then the unit type orders each group. The sort is
    // stable, so equal entries keep their order.
    std::ranges::stable_sort(unitDatas, {},
                             [](const auto& entry) { return std::pair(-entry->priority, entry->unit->unitType); });
}

void LevelDynamicUnitSpawner::TryToAddInGameEventUnits() {
    if (GameManager::Instance()->gameMode == GameMode::Classic) {
        for (const auto& gameUnit : InGameEvents::Events::GameUnits()) {
            randomStack.push_back({gameUnit->GetUnitIdentity()});
        }
    }
}

void LevelDynamicUnitSpawner::ShuffleRandomStack() {
    IsEasyGame() ? Extensions::ShuffleWithRatio(randomStack, SHUFFLE_PERCENT, 0) : Extensions::Shuffle(randomStack, 0);
}

// As the stack is empty, both branches end in the plain fill unless the game is easy. Scaled
// counts thus come only to an easy game whose progress lies outside the two bounds; exactly on a
// bound the plain fill is used.
void LevelDynamicUnitSpawner::RefillEmptyStack() {
    const float progress = GameZoneProfiler::Instance()->GetGameZoneCompleteRatio();
    const bool isOffPlan = progress < Constants::EASY_GAME_VALUE || progress > Constants::HARD_GAME_VALUE;
    isOffPlan ? FillRandomStackThroughGameState() : FillRandomStack();
}

Ref<Unit> LevelDynamicUnitSpawner::SpawnNextUnit(Vec2 position) {
    // Checked before the stack is touched, so a refused spawn uses up no item.
    if (GetActiveUnitsCount() >= concurrentUnitLimit) {
        return nullptr;
    }
    if (randomStack.empty()) {
        RefillEmptyStack();
    }
    // Reached when the refill had nothing to add.
    if (randomStack.empty()) {
        return nullptr;
    }
    // A copy, because the erase invalidates references into the stack.
    const UnitIdentityWithUnitState item = randomStack.front();
    randomStack.erase(randomStack.begin());
    const Ref<Unit> unit =
        LevelUnitData::Drop(GameUnitCatalog::Instance()->GetGameUnit(item.unitIdentity), item.unitState, position);
    if (item.unitIdentity.type == UnitType::SurprisePack && item.levelUnitData) {
        unit->ParseCustomData(item.levelUnitData->customData);
    }
    // Counts the unit against the limit from the next call on.
    AddIntoActiveUnitsList(unit->InstanceId());
    return unit;
}

void LevelDynamicUnitSpawner::DelegateActiveUnits(const std::vector<UnitId>& ids) {
    activeUnits.clear();
    for (const UnitId id : ids) {
        AddIntoActiveUnitsList(id);
    }
}

void LevelDynamicUnitSpawner::DelegateInGameEventUnits(const std::vector<UnitIdentityWithUnitState>& eventUnits) {
    // An empty stack takes none of the units; the random range below needs at least one item.
    if (randomStack.empty()) {
        return;
    }
    for (const UnitIdentityWithUnitState& item : eventUnits) {
        randomStack.insert(randomStack.begin() + Random::Range(0, static_cast<int>(randomStack.size()) - 1), item);
    }
}

// Copies the waiting event units and leaves the stack as it is. The result has the form that
// DelegateInGameEventUnits takes.
std::vector<UnitIdentityWithUnitState> LevelDynamicUnitSpawner::GetInGameEventUnitsFromStack() const {
    std::vector<UnitIdentityWithUnitState> eventUnits;
    std::ranges::copy_if(randomStack, std::back_inserter(eventUnits), IsEventUnit);
    return eventUnits;
}

void LevelDynamicUnitSpawner::AddColoredUnitToQueue(const UnitIdentity& unitIdentity) {
    coloredUnits.push_back({unitIdentity, unitIdentity.state});
}
