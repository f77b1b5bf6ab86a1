/*
 * Examines levels without playing them and puts what is wrong into words. LevelRules runs its
 * rules in the constructor and gathers the messages in faults, which FindLevelFaults hands out.
 * CheckLevels builds the scenes under levels/ one at a time, reports their faults and feeds them
 * to one KindCensus, which can name the rare kinds only after the last level. Much of the work is
 * comparing goals with supply: what is placed and dropped down to a given zone must cover what is
 * asked for there.
 */
#include "game/level/content/level_check.h"

#include "engine/assets/asset_check.h"
#include "engine/assets/asset_index.h"
#include "engine/assets/assets.h"
#include "engine/assets/node_builder.h"
#include "engine/assets/scene_loader.h"
#include "engine/core/json.h"
#include "engine/core/numbers.h"
#include "game/foundation/constants.h"
#include "game/level/content/goals/custom_shaped_listener.h"
#include "game/level/content/level_generator.h"
#include "game/level/content/level_table.h"
#include "game/level/content/scenery/ground.h"
#include "game/level/pieces/catalogs/game_unit_catalog.h"

using LevelEditor::LevelGenerator;
using Usage = GameUnit::UsageType;

namespace {

/// As many as the top bar shows.
constexpr std::size_t MAX_GOALS = 4;
constexpr float SHORTEST_SPAWN_LINE = 0.5f;
// Stands for a supply without limit. SupplyOf also caps its result here, so a goal above a million
// would be reported even where the supply is endless.
constexpr int ENDLESS = 1'000'000;
constexpr std::size_t LEAST_LEVELS_OF_A_KIND = 2;

/// The watery levels and the jigsaw event bring these, and they are of no use elsewhere.
constexpr std::array KINDS_OF_EVENTS = {UnitType::Duck, UnitType::JigsawPuzzlePiece};
// CheckPlaced asks for at least one related unit on the kinds in this list, and for custom data on
// those in the next.
constexpr std::array NEED_RELATED_UNITS = {UnitType::SpawnMachine, UnitType::PaintSpinner, UnitType::Shelf,
                                           UnitType::RingToss};
constexpr std::array NEED_CUSTOM_DATA = {UnitType::Cannon, UnitType::Crusher, UnitType::SuperCrusher, UnitType::CanToss,
                                         UnitType::Ivy};
/// Pieces that make others or count several times, with the kind of goal that they fill. Their yield is not counted.
const std::multimap<UnitType, UnitType> PRODUCTS = {
    {UnitType::Cannon, UnitType::Balloon},    {UnitType::CloudMachine, UnitType::Cloud},
    {UnitType::HivePack, UnitType::Hive},     {UnitType::PhotoCamera, UnitType::PhotoCamera},
    {UnitType::Toaster, UnitType::Toaster},   {UnitType::Toaster, UnitType::Toast},
    {UnitType::CanToss, UnitType::CanToss},   {UnitType::Shelf, UnitType::Shelf},
    {UnitType::RingToss, UnitType::RingToss}, {UnitType::Gemstone, UnitType::Gemstone},
    {UnitType::Cookie, UnitType::Cookie},     {UnitType::BeachBall, UnitType::BeachBall},
    {UnitType::WoolBall, UnitType::WoolBall}, {UnitType::Snow, UnitType::Snow},
    {UnitType::Bubble, UnitType::Booster},
};

// The two sides are not interchangeable. A goal without a colour takes a unit of any colour, while
// a goal with a colour takes only that one. The booster type has to match in both cases.
bool Fills(const GameUnit& unit, const GameUnit& goal) {
    return unit.unitType == goal.unitType && unit.boosterType == goal.boosterType &&
           (goal.unitColor == UnitColor::None || unit.unitColor == goal.unitColor);
}

/// How many points of a goal one unit is good for.
int YieldOf(const GameUnit& unit, const GameUnit& goal) {
    // One kind can have several products: a Toaster serves goals for Toaster and for Toast. Only
    // the kind is compared, so a Cannon is endless for a Balloon goal of any colour. A kind
    // without an entry gives an empty range and falls through to Fills.
    const auto [first, last] = PRODUCTS.equal_range(unit.unitType);
    if (std::any_of(first, last, [&](const auto& product) { return product.second == goal.unitType; })) {
        return ENDLESS;
    }
    return Fills(unit, goal) ? 1 : 0;
}

// Refers to the level without owning it, so the level must outlive this object. The placed units
// are kept as a copy, because AllPlacedUnits gathers a new list on each call and SupplyOf walks it
// once per goal.
class LevelRules {
public:
    explicit LevelRules(const LevelGenerator& level) : level(level), placedUnits(level.AllPlacedUnits()) {
        Require(level.targetDifficulty >= 1, "the difficulty is below 1");
        Require(bool(level.node->GetInChildren<Ground>(true)), "the last field has no level floor");
        // A broken rule does not end the run. The later rules therefore guard against an empty
        // list of zones themselves.
        Require(!level.gameZones.empty(), "there is no zone");
        // A watery level is measured by the rise of its water, so its moves and main goals are not
        // looked at.
        level.isWaterModeActive ? CheckWater() : CheckGoals();
        for (const Ref<GameZone>& zone : level.gameZones) {
            CheckZone(zone);
        }
        for (const StaticObjectData& placed : placedUnits) {
            CheckPlaced(placed);
        }
    }

    std::vector<std::string> faults;

private:
    void Require(bool holds, std::string fault) {
        // A text that is already listed is not added again, so five placed pieces with the same
        // trouble give one message.
        if (!holds && std::ranges::find(faults, fault) == faults.end()) {
            faults.push_back(std::move(fault));
        }
    }

    void RequireUsage(const GameUnit& unit, Usage usage, std::string_view use) {
        // With several flags joined in usage, one of them is enough.
        Require(HasAnyFlag(unit.usageType, usage), fmt::format("{} cannot be {}", unit.unitID, use));
    }

    /// What the level offers for a goal, up to and including a zone.
    int SupplyOf(const GameUnit& goal, const Ref<GameZone>& lastZone) const {
        // The sum needs 64 bits: a limited pack of 3,000 pieces with an endless yield alone adds
        // 3,000,000,000, which is more than a 32-bit int holds. The cap at the end makes it fit
        // again.
        std::int64_t supply = 0;
        for (const StaticObjectData& placed : placedUnits) {
            // Pieces below the bottom edge of the last zone are left out. Those higher up count,
            // also when they lie in an earlier zone.
            if (placed.serializedTransform2D.position.y < lastZone->Bounds().min.y) {
                continue;
            }
            supply += YieldOf(*placed.detailedGameUnit, goal);
            // Related units matter only for a SpawnMachine, which then counts as an endless source
            // of whatever it holds that fills the goal.
            for (const auto& made : placed.relatedDetailedGameUnits) {
                supply +=
                    placed.detailedGameUnit->unitType == UnitType::SpawnMachine && Fills(*made, goal) ? ENDLESS : 0;
            }
        }
        // An ordinary pack that helps at all is endless, while a limited one gives its value times
        // the yield. Two matching placed pieces and a limited pack of 6 make 8. The loop stops
        // after lastZone, which relies on gameZones running from the top down, as SaveLevel sorts
        // them.
        for (const Ref<GameZone>& zone : level.gameZones) {
            for (const GameUnitPack& pack : zone->gameUnitSpawner->gameUnitPacks) {
                supply += YieldOf(*pack.gameUnit, goal) > 0 ? ENDLESS : 0;
            }
            for (const LimitedGameUnitPack& pack : zone->gameUnitSpawner->limitedGameUnitPacks) {
                supply += std::int64_t{YieldOf(*pack.gameUnit, goal)} * pack.value;
            }
            if (zone == lastZone) {
                break;
            }
        }
        return static_cast<int>(std::min<std::int64_t>(supply, ENDLESS));
    }

    void CheckSupply(const GameUnitPack& goal, const Ref<GameZone>& lastZone) {
        const int supply = SupplyOf(*goal.gameUnit, lastZone);
        // A goal of 0 would pass the comparison with the supply, so it needs a rule of its own.
        Require(goal.value >= 1, fmt::format("a goal asks for no {}", goal.gameUnit->unitID));
        Require(supply >= goal.value,
                fmt::format("{} {} are asked for, but only {} come", goal.value, goal.gameUnit->unitID, supply));
    }

    void CheckGoals() {
        // The messages here spell their numbers out, so they have to be changed together with
        // MIN_MOVE_COUNT and MAX_GOALS.
        Require(level.moveCount >= Constants::MIN_MOVE_COUNT, "there are fewer than 15 moves");
        Require(!level.gameUnitPacks.empty() && level.gameUnitPacks.size() <= MAX_GOALS, "expected one to four goals");
        for (const GameUnitPack& goal : level.gameUnitPacks) {
            RequireUsage(*goal.gameUnit, Usage::MainGoalUnit, "a goal");
            if (!level.gameZones.empty()) {
                // Main goals may be filled from the whole level, so the supply is counted down to
                // the last zone.
                CheckSupply(goal, level.gameZones.back());
            }
        }
    }

    void CheckWater() {
        const float rise = level.waterEndPosition.y - level.waterStartPosition.y;
        Require(rise > 0, "the water does not rise");
        // A goal made up for the count: only the kind is set, and the other fields keep their
        // defaults, which Fills compares as well.
        GameUnit duck;
        duck.unitType = UnitType::Duck;
        // Rounded up, because a part of a step still takes a whole duck: with steps of 3, a rise
        // of 10 needs 4. If the water does not rise, the number is 0 or less and only the rule
        // above complains.
        const int needed = Numbers::CeilToInt(rise / Constants::WATER_SYSTEM_STEP_SIZE);
        Require(level.gameZones.size() == 1, "a watery level has one zone");
        Require(level.gameZones.empty() || SupplyOf(duck, level.gameZones.back()) >= needed,
                fmt::format("the water needs {} ducks", needed));
    }

    void CheckZone(const Ref<GameZone>& zone) {
        const GameUnitSpawner& spawner = *zone->gameUnitSpawner;
        Require(spawner.gameUnitLimit > 0, "a zone has no room for what falls");
        Require(!zone->spawnZones.empty(), "a zone has no spawn line");
        for (const SpawnZone& line : zone->spawnZones) {
            Require(Distance(line.startPoint, line.endPoint) >= SHORTEST_SPAWN_LINE, "a spawn line is too short");
        }
        for (const GameUnitPack& pack : spawner.gameUnitPacks) {
            RequireUsage(*pack.gameUnit, Usage::SpawnerUnit, "dropped");
        }
        for (const LimitedGameUnitPack& pack : spawner.limitedGameUnitPacks) {
            RequireUsage(*pack.gameUnit, Usage::SpawnerUnit, "dropped");
            Require(pack.maxActiveUnitCount >= 1, fmt::format("no {} may be on the field", pack.gameUnit->unitID));
        }
        // Locks and covers must be filled from their own zone and those above it, so a lock in the
        // first of three zones gets no credit for what the other two drop.
        for (const PadlockData& lock : level.PadlockDatas()) {
            if (lock.gameZone == zone) {
                RequireUsage(*lock.gameUnitPacks.at(0).gameUnit, Usage::PadlockGoalUnit | Usage::ItemLockGoalUnit,
                             "a lock's goal");
                CheckSupply(lock.gameUnitPacks.at(0), zone);
            }
        }
        for (const Ref<CustomShapedListener>& cover : level.CustomShapedListeners()) {
            if (cover->gameZone == zone) {
                RequireUsage(*cover->gameUnitPacks.at(0).gameUnit, Usage::CustomShapedListenerGoalUnit,
                             "a cover's goal");
                CheckSupply(cover->gameUnitPacks.at(0), zone);
            }
        }
        // The last zone is exempt, as it rests on the level floor that the constructor asks for.
        Require(zone == level.gameZones.back() || HasRemovableFloor(zone),
                "a zone before the last has no lock, chain, cover or pinned piece to hold its pieces");
    }

    // One holder is enough: a lock or cover that belongs to the zone, a chain, or a pinned piece
    // inside its bounds. A chain counts for the zone of its first position only, wherever its
    // other end lies.
    bool HasRemovableFloor(const Ref<GameZone>& zone) const {
        const auto isInZone = [&](Vec2 position) { return zone->Bounds().Contains(position); };
        const auto holds = [&](const StaticObjectData& placed) {
            // The same condition by which LevelBuilder::SpawnStaticUnits decides on the rigidbody
            // of a unit.
            return (placed.isKinematic || HasAnyFlag(placed.unitState, UnitState::Caged)) &&
                   isInZone(placed.serializedTransform2D.position);
        };
        return std::ranges::count(level.PadlockDatas(), zone, &PadlockData::gameZone) > 0 ||
               std::ranges::any_of(level.CustomShapedListeners(),
                                   [&](const auto& cover) { return cover->gameZone == zone; }) ||
               std::ranges::any_of(level.ChainDatas(), isInZone, &ChainObjectData::firstPosition) ||
               std::ranges::any_of(level.StaticObjectDatas(), holds);
    }

    void CheckPlaced(const StaticObjectData& placed) {
        const GameUnit& unit = *placed.detailedGameUnit;
        // ChainUnit is accepted too, because placedUnits also contains the units that ride on
        // chains.
        RequireUsage(unit, Usage::StaticUnit | Usage::ChainUnit, "placed");
        Require(!placed.relatedDetailedGameUnits.empty() || !std::ranges::count(NEED_RELATED_UNITS, unit.unitType),
                fmt::format("{} needs of=", unit.unitID));
        Require(!placed.customData.empty() || !std::ranges::count(NEED_CUSTOM_DATA, unit.unitType),
                fmt::format("{} needs {}", unit.unitID, unit.unitType == UnitType::Ivy ? "to=" : "lives="));
    }

    const LevelGenerator& level;
    std::vector<StaticObjectData> placedUnits;
};

void CheckLevels(AssetCheck& check) {
    KindCensus census;
    for (const std::string& path : AssetIndex::Of("scenes").Paths()) {
        if (!path.starts_with("levels/")) {
            continue;
        }
        check.Try(path, [&] {
            // The shelf owns the built scene and goes away at the end of this step, so nothing may
            // keep a reference to the level. The census stores only kinds and level numbers.
            const std::shared_ptr<Node> shelf = NodeBuilder::CreateShelf();
            NodeBuilder().BuildScene(Blueprint::OfScene(path), shelf.get());
            const LevelGenerator& level = *shelf->GetInChildren<LevelGenerator>(true);
            for (const std::string& fault : FindLevelFaults(level)) {
                check.Error(fmt::format("{}: {}", path, fault));
            }
            // Counting comes last, so a level whose building or checking throws adds nothing to
            // the census.
            census.Count(level);
        });
    }
    for (const UnitType kind : census.RareKinds()) {
        check.Error(fmt::format("levels: {} appears in fewer than {} of them", EnumName(kind), LEAST_LEVELS_OF_A_KIND));
    }
    // Only the first missing scene is reported. If the table lists levels 1 to 5 and the scenes of
    // 3 and 5 are absent, the message names 3.
    for (const LevelDatas& entry : Json::Read<AllLevelDatas>(Assets::Text("LevelDatas.json")).levelDatas) {
        if (!SceneLoader::Exists(entry.levelName)) {
            check.Error(fmt::format("levels: the numbers have a gap, which begins at {}", entry.levelName));
            break;
        }
    }
}

const AssetCheck::Step checkLevels(CheckLevels);

} // namespace

std::vector<std::string> FindLevelFaults(const LevelGenerator& level) {
    // The rules have already run when faults is read, and the list is moved out of the temporary
    // object.
    return LevelRules(level).faults;
}

void KindCensus::Count(const LevelGenerator& level) {
    if (level.isWaterModeActive) {
        return;
    }
    // A set of level numbers per kind, so a piece that is placed, dropped and asked for in level
    // 12 counts once, as do variants that share the number 12. The related units of a placed piece
    // are not noted.
    const auto note = [&](const GameUnit& unit) { levelsOfKind[unit.unitType].insert(level.levelIndex); };
    for (const StaticObjectData& placed : level.AllPlacedUnits()) {
        note(*placed.detailedGameUnit);
    }
    for (const GameUnitPack& goal : level.gameUnitPacks) {
        note(*goal.gameUnit);
    }
    for (const Ref<GameZone>& zone : level.gameZones) {
        for (const GameUnitPack& pack : zone->gameUnitSpawner->gameUnitPacks) {
            note(*pack.gameUnit);
        }
        for (const LimitedGameUnitPack& pack : zone->gameUnitSpawner->limitedGameUnitPacks) {
            note(*pack.gameUnit);
        }
    }
}

std::set<UnitType> KindCensus::RareKinds() const {
    std::set<UnitType> rare;
    for (const auto& unit : GameUnitCatalog::Instance()->GetGameUnitsByUsageType(Usage::StaticUnit)) {
        // A kind that no counted level uses has no entry at all and is as rare as one with a
        // single level. Several catalog units may share a kind, which the set reports once.
        const auto levels = levelsOfKind.find(unit->unitType);
        const bool isCommon = levels != levelsOfKind.end() && levels->second.size() >= LEAST_LEVELS_OF_A_KIND;
        if (!isCommon && !std::ranges::count(KINDS_OF_EVENTS, unit->unitType)) {
            rare.insert(unit->unitType);
        }
    }
    return rare;
}
