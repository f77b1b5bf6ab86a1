/*
 * Holds what may fall into one zone as two lists, one of endless packs and one of limited packs,
 * which authoring code fills, queries and trims by index. Both lists go through the same two
 * helpers, so they treat duplicates and bad indices alike.
 */
#include "game/level/content/zones/game_unit_spawner.h"

REGISTER_TYPE(GameUnitSpawner);

namespace {

// Compares the shared pointers, so two units with equal contents still count as different ones.
template <class Pack>
bool HasPackInState(const std::vector<Pack>& packs, const std::shared_ptr<GameUnit>& gameUnit, UnitState state) {
    return std::ranges::any_of(packs,
                               [&](const Pack& pack) { return pack.gameUnit == gameUnit && pack.unitState == state; });
}

// An index outside the list is ignored. Later packs move down by one: after removing 0 of three,
// the old 1 is the new 0.
template <class Pack>
void RemoveAt(std::vector<Pack>& packs, int index) {
    if (index >= 0 && index < std::ssize(packs)) {
        packs.erase(packs.begin() + index);
    }
}

} // namespace

void GameUnitSpawner::Describe(Fields& fields) {
    fields("includeStaticObjects", includeStaticObjects);
    fields("gameUnitLimit", gameUnitLimit);
    fields("gameUnitPacks", gameUnitPacks);
    fields("limitedGameUnitPacks", limitedGameUnitPacks);
}

void GameUnitSpawner::AddNewGameUnitPackToList(std::shared_ptr<GameUnit> gameUnit) {
    // Appends without a check for duplicates; GameUnitIsExist lets a caller ask first.
    gameUnitPacks.push_back({std::move(gameUnit)});
}

void GameUnitSpawner::RemoveGameUnitPackFromList(int index) {
    RemoveAt(gameUnitPacks, index);
}

bool GameUnitSpawner::GameUnitIsExist(const std::shared_ptr<GameUnit>& gameUnit, UnitState unitState) const {
    return HasPackInState(gameUnitPacks, gameUnit, unitState);
}

void GameUnitSpawner::AddNewLimitedGameUnitPackToList(std::shared_ptr<GameUnit> gameUnit) {
    limitedGameUnitPacks.push_back({std::move(gameUnit)});
}

void GameUnitSpawner::RemoveLimitedGameUnitPackFromList(int index) {
    RemoveAt(limitedGameUnitPacks, index);
}

bool GameUnitSpawner::LimitedGameUnitIsExist(const std::shared_ptr<GameUnit>& gameUnit, UnitState unitState) const {
    return HasPackInState(limitedGameUnitPacks, gameUnit, unitState);
}
