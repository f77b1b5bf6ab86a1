/*
 * Holds what a level was authored with and starts it. Awake launches StartLevel, which waits for
 * the game manager, applies a remote record if there is one, and only then passes the level on, so
 * that the manager starts from the final numbers. The accessors pass through the lists of the map,
 * static object and padlock generators. SaveLevel belongs to authoring: it gathers and sorts the
 * zones on which the remote data, the builder and the level check rely.
 */
#include "game/level/content/level_generator.h"

#include "engine/physics/colliders.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/level/content/authoring/footer_object.h"
#include "game/level/content/goals/custom_shaped_listener.h"
#include "game/level/content/scenery/foreground_object.h"
#include "game/level/content/scenery/map_generator.h"
#include "game/level/loop/game_manager.h"
#include "game/level/pieces/catalogs/game_unit_catalog.h"
#include "game/level/pieces/level_layers.h"
#include "game/startup/remote/remote_data_controller.h"

REGISTER_TYPE(LevelEditor::LevelGenerator);

namespace LevelEditor {

namespace {

constexpr float SMALLEST_RADIUS = 0.0001f;

void SetAmounts(GameUnitPack& pack, const GameUnitPackData& data) {
    // The remote value leaves no range: 20 makes both ends 20.
    pack.valueMax = pack.valueMin = static_cast<float>(data.value);
}

void SetAmounts(LimitedGameUnitPack& pack, const GameUnitPackData& data) {
    // For a limited pack the range is about how many may be active at once, which comes from
    // concurrentValue. The total stays in value, which ReplacePacks has already set.
    pack.maxActiveUnitCount = pack.minActiveUnitCount = static_cast<float>(data.concurrentValue);
}

/// A list that names an unknown unit leaves the packs as they were authored.
template <class Pack>
void ReplacePacks(std::vector<Pack>& packs, const std::vector<GameUnitPackData>& remotePacks) {
    std::vector<Pack> replacement;
    for (const GameUnitPackData& data : remotePacks) {
        // Filled by position, so both kinds of pack must begin with the unit, its state and the
        // value.
        Pack pack{GameUnitCatalog::Instance()->GetGameUnit(data.ID), data.unitState, data.value};
        if (!pack.gameUnit) {
            QZDebugger::LogError("The remote level data names an unknown unit:", data.ID);
            return;
        }
        SetAmounts(pack, data);
        replacement.push_back(pack);
    }
    packs = replacement;
}

void AddRiders(std::vector<StaticObjectData>& units, const std::vector<ChainObjectData>& chains) {
    for (const ChainObjectData& chain : chains) {
        for (const ChainPartData& part : chain.chainPartDatas) {
            // Parts without a unit are passed over, and the others add a copy of their record.
            if (part.staticObjectData) {
                units.push_back(*part.staticObjectData);
            }
        }
    }
}

} // namespace

void LevelGenerator::Describe(Fields& fields) {
    fields.Required("mapGenerator", mapGenerator);
    fields.Required("staticObjectGenerator", staticObjectGenerator);
    fields.Required("padlockAndChainGenerator", padlockAndChainGenerator);
    fields("levelRank", levelRank);
    fields("levelIndex", levelIndex);
    fields("moveCount", moveCount);
    fields("gameUnitPacks", gameUnitPacks);
    fields("levelContainsImperviousObjects", levelContainsImperviousObjects);
    fields("showFooter", showFooter);
    fields("targetDifficulty", targetDifficulty);
    fields("gameZones", gameZones);
    fields("isWaterModeActive", isWaterModeActive);
    fields("waterStartPosition", waterStartPosition);
    fields("waterEndPosition", waterEndPosition);
}

void LevelGenerator::Awake() {
    // The task is not awaited, so Awake may return before the level has been handed over.
    StartLevel();
}

Task LevelGenerator::StartLevel() {
    if (!GameManager::Instance()) {
        co_await WaitUntil([] { return bool(GameManager::Instance()); }, Lifetime());
    }
    // Watery levels keep their authored numbers. So do levels for which the controller returns no
    // record.
    if (!isWaterModeActive) {
        if (const LevelRemoteData* record = RemoteDataController::Instance()->GetLevelRemoteData(levelIndex)) {
            RefreshLevelParameters(*record);
        }
    }
    // Must stay behind the refresh, or the manager would be given the level with its authored
    // numbers.
    GameManager::Instance()->Initialize(this);
}

void LevelGenerator::RefreshLevelParameters(const LevelRemoteData& levelRemoteData) {
    moveCount = levelRemoteData.move;
    levelRank = levelRemoteData.rank;
    // An empty list would make ReplacePacks clear the goals, so a record without goals leaves the
    // authored ones. The spawner lists below have no such condition, and an empty one there
    // empties the packs.
    if (!levelRemoteData.goals.empty()) {
        ReplacePacks(gameUnitPacks, levelRemoteData.goals);
    }
    // Zones and spawner records are matched by position, so the order of gameZones matters. With
    // three zones and two records, the third zone keeps its packs.
    for (std::size_t index = 0; index < std::min(gameZones.size(), levelRemoteData.spawnerDatas.size()); ++index) {
        GameUnitSpawner& spawner = *gameZones[index]->gameUnitSpawner;
        ReplacePacks(spawner.gameUnitPacks, levelRemoteData.spawnerDatas[index].packDatas);
        ReplacePacks(spawner.limitedGameUnitPacks, levelRemoteData.spawnerDatas[index].limitedPackDatas);
    }
}

const std::vector<ObstacleData>& LevelGenerator::ObstacleDatas() const {
    // Like the accessors below, this returns the list of the owning component and not a copy, so
    // the reference is good only as long as that component lives.
    return mapGenerator->obstacleDatas;
}

const std::vector<ForegroundObjectData>& LevelGenerator::ForegroundObjectDatas() const {
    return mapGenerator->foregroundObjectsController->objectDatas;
}

const std::vector<PropellerData>& LevelGenerator::PropellerDatas() const {
    return mapGenerator->propellerDatas;
}

const std::vector<PadlockData>& LevelGenerator::PadlockDatas() const {
    return padlockAndChainGenerator->padlockDatas;
}

const std::vector<ChainObjectData>& LevelGenerator::ChainDatas() const {
    return padlockAndChainGenerator->chainObjectDatas;
}

const std::vector<Ref<CustomShapedListener>>& LevelGenerator::CustomShapedListeners() const {
    return padlockAndChainGenerator->customShapedListeners;
}

const std::vector<StaticObjectData>& LevelGenerator::StaticObjectDatas() const {
    return staticObjectGenerator->allStaticObjectDatas;
}

// Puts together the units from four places: chains of locks, covers, static records and free
// chains. The result is a new list of copies, so changing it does not touch the level.
std::vector<StaticObjectData> LevelGenerator::AllPlacedUnits() const {
    std::vector<StaticObjectData> units;
    for (const PadlockData& lock : PadlockDatas()) {
        AddRiders(units, lock.chainObjectDatas);
    }
    for (const Ref<CustomShapedListener>& listener : CustomShapedListeners()) {
        std::ranges::copy(listener->coveredUnitDatas, std::back_inserter(units));
    }
    std::ranges::copy(StaticObjectDatas(), std::back_inserter(units));
    AddRiders(units, ChainDatas());
    return units;
}

void LevelGenerator::UpdateMapBackgrounds() {
    mapGenerator->UpdateSpriteShapes();
}

void LevelGenerator::UpdateMapBackgroundsForLevelEditor() {
    mapGenerator->UpdateSpriteShapesForLevelEditor();
}

void LevelGenerator::RemoveFooterObject() {
    mapGenerator->RemoveFooterObject();
}

void LevelGenerator::SaveLevel() {
    // Searches from the root, because zones, colliders and the footer may lie outside this
    // component's own node.
    const Ref<Node> root = node->Root();
    gameZones = root->GetAllInChildren<GameZone>();
    // Highest zone first: heights of 4, -3 and 10 become 10, 4 and -3. Zones at the same height
    // keep the order in which they were found. The level check takes the last entry for the bottom
    // of the level.
    std::ranges::stable_sort(gameZones, std::greater(), [](const auto& zone) { return zone->node->Position().y; });

    const auto isImperviousChain = [](const ChainObjectData& chain) {
        return chain.chainType == ChainType::Impervious;
    };
    const auto isImperviousObject = [](const auto& collider) { return collider->node->Tag() == LevelTags::IMPERVIOUS; };
    // Impervious chains are found by their records and other objects by the tag on a collider's
    // node. Either one sets the flag.
    levelContainsImperviousObjects = std::ranges::any_of(ChainDatas(), isImperviousChain) ||
                                     std::ranges::any_of(root->GetAllInChildren<Collider>(), isImperviousObject);

    if (const Ref<FooterObject> footer = root->GetInChildren<FooterObject>()) {
        showFooter = true;
        footer->Clear();
    }
    // Comes after the search for impervious objects, which therefore still sees the colliders that
    // are removed here.
    for (const Ref<CircleCollider>& circle : root->GetAllInChildren<CircleCollider>()) {
        if (circle->Radius() <= SMALLEST_RADIUS) {
            DestroyComponentImmediate(circle);
        }
    }
}

void LevelGenerator::AddNewGameUnitPackToList(std::shared_ptr<GameUnit> gameUnit) {
    // Only the unit is given, and the amounts keep the defaults of the pack.
    gameUnitPacks.push_back({std::move(gameUnit)});
}

void LevelGenerator::RemoveGameUnitPackFromList(const std::shared_ptr<GameUnit>& gameUnit) {
    RemoveFirstPack(gameUnitPacks, gameUnit);
}

bool LevelGenerator::GameUnitIsExist(const std::shared_ptr<GameUnit>& gameUnit) const {
    return HasPack(gameUnitPacks, gameUnit);
}

} // namespace LevelEditor
