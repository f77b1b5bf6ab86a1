/*
 * Follows level content from the objects a designer places to the records written from them and on
 * to the pieces built in play. The early tests build small scenes from inline text, call the
 * authoring components directly and compare the records field by field. The last test hands such
 * records to the level builder inside a running level and looks at what stands there afterwards.
 * Units are looked up in the catalog by id, and several tests destroy nodes on purpose, since a
 * reference to a destroyed object reads as false.
 */
#include "engine/core/json.h"
#include "engine/physics/colliders.h"
#include "engine/physics/hinge_joint.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_shape.h"
#include "game/level/content/authoring/chain_object.h"
#include "game/level/content/authoring/editor_chain.h"
#include "game/level/content/authoring/editor_padlock.h"
#include "game/level/content/authoring/footer_object.h"
#include "game/level/content/authoring/game_zone_generator.h"
#include "game/level/content/authoring/ivy_object.h"
#include "game/level/content/authoring/static_object.h"
#include "game/level/content/chains/chain.h"
#include "game/level/content/goals/custom_shaped_listener.h"
#include "game/level/content/goals/padlock.h"
#include "game/level/content/level_builder.h"
#include "game/level/content/level_generator.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/records/custom_data.h"
#include "game/level/content/scenery/obstacle.h"
#include "game/level/content/scenery/propeller.h"
#include "game/level/content/zones/game_unit_spawner.h"
#include "game/level/pieces/blocks/paint/paint_spinner.h"
#include "game/level/pieces/catalogs/game_unit_catalog.h"
#include "support/frames.h"
#include "support/inline_prefab.h"
#include "support/piece_test.h"

using LevelEditor::LevelGenerator;
using testing::ElementsAre;

namespace {

std::shared_ptr<GameUnit> UnitNamed(const std::string& id) {
    return GameUnitCatalog::Instance()->GetGameUnit(id);
}

SerializedTransform2D Transform(Vec2 position, float rotation, Vec2 scale) {
    SerializedTransform2D transform;
    transform.position = position;
    transform.rotation = rotation;
    transform.scale = scale;
    return transform;
}

// Checks as it collects: a pack that was just added must have no count, no custom data and the
// unlocked state. A failed check does not stop the loop, so the caller still gets the full list of
// ids.
std::vector<std::string> UnitIds(const std::vector<GameUnitPack>& packs) {
    std::vector<std::string> ids;
    for (const GameUnitPack& pack : packs) {
        ids.push_back(pack.gameUnit->unitID);
        EXPECT_EQ(pack.value, 0);
        EXPECT_FALSE(pack.multipleValue);
        EXPECT_EQ(pack.unitState, UnitState::Unlocked);
        EXPECT_EQ(pack.customData, "");
    }
    return ids;
}

/// An authored unit, standing where a designer put it.
template <class Kind = LevelEditor::StaticObject>
Ref<Kind> Mark(const std::string& unitID, Vec2 position, const AnyNode& parent = nullptr) {
    const Ref<Node> node = Node::Create(unitID, parent);
    node->SetPosition(position);
    const Ref<Kind> mark = node->Add<Kind>();
    // Kind must therefore have a data record with a unit in it; the static objects, paint spinners
    // and surprise packs marked here do.
    mark->data.detailedGameUnit = UnitNamed(unitID);
    return mark;
}

} // namespace

TEST(LevelAuthoring, GoalsAndListenerTargetsAreAddedFoundAndRemovedByUnit) {
    const Ref<Node> owners = BuildNodes(R"(
children:
  - {name: Level, components: [LevelEditor::FooterObject]}
  - {name: Cover, use: level/cover}
)");
    const auto generator = owners->Find("Level")->Add<LevelGenerator>();
    const auto cover = owners->Find("Cover")->Get<CustomShapedListener>();
    // Lets the generator and the listener go through the same checks. The list of packs is held by
    // reference, so it shows each change without being fetched again.
    struct Owner {
        std::function<void(std::shared_ptr<GameUnit>)> add, remove;
        std::function<bool(std::shared_ptr<GameUnit>)> has;
        const std::vector<GameUnitPack>& packs;
    };
    const Owner owned[] = {
        {[&](auto unit) { generator->AddNewGameUnitPackToList(unit); },
         [&](auto unit) { generator->RemoveGameUnitPackFromList(unit); },
         [&](auto unit) { return generator->GameUnitIsExist(unit); }, generator->gameUnitPacks},
        {[&](auto unit) { cover->AddNewGameUnitPackToList(unit); },
         [&](auto unit) { cover->RemoveGameUnitPackFromList(unit); },
         [&](auto unit) { return cover->GameUnitIsExist(unit); }, cover->gameUnitPacks},
    };
    for (const Owner& owner : owned) {
        // Red is added twice. Removing it takes out the first one only, which leaves wood and then
        // the second red, and removing green, which was not added, changes nothing.
        for (const char* id : {"bubble_red", "wood_1", "bubble_red"}) {
            owner.add(UnitNamed(id));
        }
        owner.remove(UnitNamed("bubble_red"));
        owner.remove(UnitNamed("bubble_green"));
        EXPECT_THAT(UnitIds(owner.packs), ElementsAre("wood_1", "bubble_red"));
        EXPECT_TRUE(owner.has(UnitNamed("bubble_red")));
        EXPECT_FALSE(owner.has(UnitNamed("bubble_green")));
    }
    const Ref<GameZone> zone = Node::Create("Zone")->Add<GameZone>();
    cover->BindToGameZone(zone);
    EXPECT_EQ(cover->gameZone, zone);

    GameUnitSpawner spawner;
    spawner.AddNewGameUnitPackToList(UnitNamed("bubble_blue"));
    spawner.AddNewGameUnitPackToList(UnitNamed("wood_2"));
    // The spawner removes by place and not by unit. Place 0 is the blue bubble; place 5 is beyond
    // the end and is ignored, as is -1 in the limited list below.
    spawner.RemoveGameUnitPackFromList(0);
    spawner.RemoveGameUnitPackFromList(5);
    EXPECT_THAT(UnitIds(spawner.gameUnitPacks), ElementsAre("wood_2"));
    // A unit counts as present only in the state it was added with, so the same wood is not found
    // as frozen.
    EXPECT_TRUE(spawner.GameUnitIsExist(UnitNamed("wood_2"), UnitState::Unlocked));
    EXPECT_FALSE(spawner.GameUnitIsExist(UnitNamed("wood_2"), UnitState::FrozenLocked));

    spawner.AddNewLimitedGameUnitPackToList(UnitNamed("tnt"));
    spawner.RemoveLimitedGameUnitPackFromList(-1);
    ASSERT_EQ(spawner.limitedGameUnitPacks.size(), 1);
    const LimitedGameUnitPack& limited = spawner.limitedGameUnitPacks[0];
    EXPECT_TRUE(limited.syncUnitCounts);
    // One check for three counts, all of which start at zero.
    EXPECT_EQ(limited.value + limited.maxActiveUnitCount + limited.minActiveUnitCount, 0);
    EXPECT_TRUE(spawner.LimitedGameUnitIsExist(UnitNamed("tnt"), UnitState::Unlocked));
    EXPECT_FALSE(spawner.LimitedGameUnitIsExist(UnitNamed("bubble_blue"), UnitState::Unlocked));
}

TEST(LevelAuthoring, SavingALevelOrdersItsZonesFromTheTopAndNotesWhatItHolds) {
    // Two things can mark a level as impervious: a chain record of that type, or an object with
    // that tag. The third scene has a chain of another type, to show that a chain alone is not
    // enough.
    const struct {
        const char* extra;
        bool impervious;
    } scenes[] = {
        {"PadlockAndChainGenerator.chainObjectDatas: [{chainType: Impervious}]", true},
        {"children: [{name: Slab, tag: Impervious, components: [{BoxCollider: {size: 1}}]}]", true},
        {"PadlockAndChainGenerator.chainObjectDatas: [{chainType: Dots}]", false},
    };
    for (const auto& [extra, impervious] : scenes) {
        SCOPED_TRACE(extra);
        // The extra line becomes a further entry of the level's root, so it must fit at the
        // outermost indentation.
        const Ref<Node> root = BuildNodes(fmt::format(R"(
use: level/level
{}
)",
                                                      extra));
        // The zones are created in the order middle, top, bottom, so the order expected below can
        // only come from their heights.
        for (const auto& [name, height] : {std::pair{"Middle", 0.0f}, {"Top", 20.0f}, {"Bottom", -20.0f}}) {
            Instantiate("level/zone", root)->SetName(name);
            root->Find(name)->SetPosition({0, height});
        }
        const Ref<Node> footer = Node::Create("Footer", root);
        // Saving keeps the footer as a flag on the generator, and the footer's node is left
        // without children.
        footer->Add<LevelEditor::FooterObject>()->SetFooter(EnvironmentType::City);
        const Ref<CircleCollider> dot = Node::Create("Dot", root)->Add<CircleCollider>();
        // A collider this small is removed by saving, while the ball of radius 0.5 beside it
        // stays.
        dot->SetRadius(0.00005f);
        const Ref<CircleCollider> ball = Node::Create("Ball", root)->Add<CircleCollider>();
        ball->SetRadius(0.5f);

        LevelGenerator& generator = *root->Get<LevelGenerator>();
        generator.SaveLevel();
        std::vector<std::string> order;
        for (const Ref<GameZone>& zone : generator.gameZones) {
            order.push_back(zone->node->Name());
        }
        EXPECT_THAT(order, ElementsAre("Top", "Middle", "Bottom"));
        EXPECT_EQ(generator.levelContainsImperviousObjects, impervious);
        EXPECT_TRUE(generator.showFooter);
        EXPECT_EQ(footer->ChildCount(), 0);
        EXPECT_FALSE(dot);
        EXPECT_TRUE(ball);

        generator.ResetLevel();
        EXPECT_TRUE(generator.gameZones.empty());
        // Destroyed at once, so that the next scene starts without this level.
        DestroyImmediate(root);
    }
}

TEST(LevelAuthoring, ObjectsArePlacedFromTheirRecordsAndRecordTheirPlace) {
    const Ref<Node> parent = Node::Create("Parent");
    // The doubled parent tells world values from local ones. Placing sets the local scale to (2,
    // 3), which is (4, 6) in the world; a record takes the world scale unless its second argument
    // asks for the local one. The position is set in the world, or it would read (2, 4) here.
    parent->SetLocalScale(2);
    const Ref<Node> child = Node::Create("Child", parent);
    Transform({1, 2}, 90, {2, 3}).Place(child);
    EXPECT_NEAR(child->Rotation(), 90, 1e-4);
    EXPECT_EQ(child->LocalScale(), Vec2(2, 3));
    EXPECT_EQ(SerializedTransform2D(child).scale, Vec2(4, 6));
    EXPECT_EQ(SerializedTransform2D(child, true).scale, Vec2(2, 3));
    EXPECT_EQ(SerializedTransform2D(child).GetPosition(), Vec2(1, 2));

    const Ref<Node> propellerNode = Instantiate("level/propellers/tripod");
    const auto propeller = propellerNode->Get<LevelEditor::Propeller>();
    EXPECT_EQ(propeller->propellerType, "Propeller_1");
    propeller->Initialize(-3, Transform({0, 4}, 30, Vec2(1)));
    EXPECT_EQ(propeller->speed, -3);
    EXPECT_EQ(propeller->GetSerializedTransform().position, Vec2(0, 4));
    // Given a node, the propeller takes its type from that node's name.
    propeller->Initialize(Node::Create("Propeller_2"));
    EXPECT_EQ(propeller->propellerType, "Propeller_2");
    const auto hinge = propellerNode->Get<HingeJoint>();
    // The motor runs at ten times the given value and keeps its sign: -3 gives -30. Zero switches
    // the motor off, as a motor held at speed 0 would brake the hinge.
    propeller->SetHidgeJointMotorValue(-3);
    EXPECT_TRUE(hinge->UsesMotor());
    EXPECT_EQ(hinge->MotorSpeed(), -30);
    propeller->SetHidgeJointMotorValue(0);
    EXPECT_FALSE(hinge->UsesMotor()) << "a still propeller turns freely";

    const Ref<Node> chainNode = BuildNodes(R"(
components: [{LevelEditor::Chain: {targetPosition: End, chainSprite: Picture}}]
children:
  - {name: End}
  - {name: Picture, sprite: field/hub, components: [{SpriteRenderer: {drawMode: Tiled}}]}
)");
    const auto chain = chainNode->Get<LevelEditor::Chain>();
    // The ends lie (3, 4) apart. So the middle is (2.5, 3), the picture is 5 long, and its angle
    // is that of a slope of 4 in 3, about 53.13 degrees.
    chain->AlignChain({1, 1}, {4, 5});
    EXPECT_EQ(chain->GetPivotPosition(), Vec2(2.5f, 3));
    RunFrames();
    EXPECT_EQ(chainNode->Name(), "Chain");
    const auto picture = chainNode->Find("Picture")->Get<SpriteRenderer>();
    EXPECT_FLOAT_EQ(picture->Size().x, 5);
    EXPECT_NEAR(picture->node->Rotation(), 53.1301f, 1e-3);

    const Ref<Node> reference = Instantiate("level/obstacles/roof");
    const Ref<Node> copy = Instantiate("level/obstacles/roof");
    copy->SetName("MyRoof");
    const auto obstacle = copy->Get<LevelEditor::Obstacle>();
    // The reference must have its new name before Initialize, which reads the type from there and
    // not from the obstacle's own node.
    reference->SetName("Obstacle_5");
    obstacle->Initialize(reference);
    obstacle->CompareSpriteShapes();
    EXPECT_EQ(obstacle->obstacleType, "Obstacle_5");
    EXPECT_TRUE(obstacle->same);
    std::vector<SplinePoint> bent = copy->Get<SpriteShape>()->Points();
    // One point moved by a thousandth is enough to make the shapes differ. The flag is worked out
    // by CompareSpriteShapes, so it has to be called again after the change.
    bent[1].position.y += 0.001f;
    copy->Get<SpriteShape>()->SetPoints(bent);
    obstacle->CompareSpriteShapes();
    EXPECT_FALSE(obstacle->same);
    obstacle->Initialize(Transform({3, -2}, 45, Vec2(1)));
    EXPECT_EQ(obstacle->GetSerializedTransform().position, Vec2(3, -2));

    const auto zones = Node::Create("Authoring")->Add<LevelEditor::GameZoneGenerator>();
    std::vector<Ref<GameZone>> spawned;
    // The zones are spawned out of order and the one at 30 is destroyed. SetGameZonePositions must
    // drop it and sort the others from the bottom up, the reverse of the order that saving a level
    // gives.
    for (const float height : {10.0f, 30.0f, -5.0f, 0.0f}) {
        spawned.push_back(zones->SpawnGameZone());
        spawned.back()->node->SetPosition({0, height});
    }
    DestroyImmediate(spawned[1]->node);
    zones->SetGameZonePositions();
    std::vector<float> heights;
    for (const Ref<GameZone>& zone : zones->gameZones) {
        heights.push_back(zone->node->Position().y);
    }
    EXPECT_THAT(heights, ElementsAre(-5, 0, 10));
    EXPECT_EQ(zones->node->Child(0)->Name(), "Game Zones");

    GameZone& zone = *zones->gameZones[0];
    zone.AddSpawnZone();
    // A new spawn line is level and 10 wide, and its target lies 3 below its middle.
    const SpawnZone& line = zone.spawnZones.back();
    EXPECT_EQ(line.startPoint, Vec2(-5, 8));
    EXPECT_EQ(line.endPoint, Vec2(5, 8));
    EXPECT_EQ(line.targetPoint, Vec2(0, 5));
}

TEST(LevelAuthoring, AuthoredObjectsWriteTheRecordsThatTheBuilderReads) {
    const Ref<Node> chainNode = BuildNodes(R"(
components: [{LevelEditor::ChainObject: {chainType: Impervious, firstObject: First, lastObject: Last, pieces: [First, Middle, Last]}}]
children:
  - {name: First, at: [-3, 1], components: [{LevelEditor::ChainPart: {isKinematic: true, isPivot: true}}]}
  - {name: Middle, at: [0, 1], components: [{LevelEditor::ChainPart: {index: 1, isPivot: true}}]}
  - {name: Last, at: [3, 1], components: [{LevelEditor::ChainPart: {index: 2, lastNode: true}}]}
)");
    const auto chain = chainNode->Get<LevelEditor::ChainObject>();
    // The scene text does not make the last part kinematic; this call sets its two flags.
    chainNode->Find("Last")->Get<LevelEditor::ChainPart>()->SetProperties(true, false);
    chainNode->Find("Middle")->Get<LevelEditor::ChainPart>()->staticObject =
        Mark("bomb", {0, 1.2f}, chainNode->Find("Middle"));

    const ChainObjectData record = chain->ToData();
    EXPECT_EQ(record.chainType, ChainType::Impervious);
    EXPECT_EQ(record.lastPosition, Vec2(3, 1));
    ASSERT_EQ(record.chainPartDatas.size(), 3);
    // The place along the chain is a share of the way between the ends: the middle part at x 0,
    // between -3 and 3, is at 3 / 6. The first part is authored as both kinematic and pivot, but
    // its record is not a pivot.
    const struct {
        float along;
        bool isKinematic, isPivot, hasRider;
    } parts[] = {{0, true, false, false}, {0.5f, false, true, true}, {1, true, false, false}};
    for (std::size_t index = 0; index < 3; ++index) {
        const ChainPartData& part = record.chainPartDatas[index];
        EXPECT_EQ(part.along, parts[index].along) << index;
        EXPECT_EQ(part.isKinematic, parts[index].isKinematic) << index;
        EXPECT_EQ(part.isPivot, parts[index].isPivot) << index;
        EXPECT_EQ(part.staticObjectData.has_value(), parts[index].hasRider) << index;
    }
    // The rider's own world position is recorded, not that of the part at (0, 1) which carries it,
    // nor its offset from that part.
    EXPECT_EQ(record.chainPartDatas[1].staticObjectData->serializedTransform2D.position, Vec2(0, 1.2f));
    // Built straight from the chain object, a record holds only the ends. The type and the parts
    // come with ToData.
    const ChainObjectData plain(*chain);
    EXPECT_EQ(plain.chainType, ChainType::Default);
    EXPECT_EQ(plain.firstPosition, Vec2(-3, 1));
    EXPECT_TRUE(plain.chainPartDatas.empty());

    // The scale sits on the parent, so the lock's record must take the world scale to come out at
    // 1.5.
    const Ref<Node> lockNode = BuildNodes(R"(
scale: 1.5
children: [{name: Lock, at: [0, -2], components: [{LevelEditor::Itemlock: {padlockType: Itemlock}}]}]
)");
    const auto lock = lockNode->Find("Lock")->Get<LevelEditor::Itemlock>();
    lock->gameUnitPacks.push_back({UnitNamed("tnt"), {}, 4});
    lock->chainObjects.push_back(chain);
    const PadlockData lockRecord = lock->ToData();
    EXPECT_EQ(lockRecord.padlockType, PadlockType::Itemlock);
    EXPECT_EQ(lockRecord.serializedTransform.scale, Vec2(1.5f));
    EXPECT_EQ(lockRecord.gameUnitPacks.at(0).value, 4);
    // The chains of a lock travel inside its record, with their parts.
    EXPECT_EQ(lockRecord.chainObjectDatas.at(0).chainPartDatas.size(), 3);

    const Ref<Node> ivy = BuildNodes(R"(
components: [{LevelEditor::IvyObject: {firstObject: First, lastObject: Last}}]
children:
  - {name: First, at: [-2, 0], components: [LevelEditor::IvyPart]}
  - {name: Last, at: [2, 3], components: [{LevelEditor::IvyPart: {isKinematic: true}}]}
)");
    // The 7 passed in becomes a count of 9, two more. Whether the end is held comes from the ivy
    // part on the last node.
    const LinkedUnitData course(ivy->Find("First"), ivy->Find("Last"), 7);
    EXPECT_EQ(course.pieceCount, 9);
    EXPECT_TRUE(course.isLastPieceKinematic);
    EXPECT_EQ(course.lastPosition, Vec2(2, 3));

    const auto spinner = Mark<LevelEditor::PaintSpinner>("paint_spinner", {1, 1});
    // The target count is written into the custom data as a bare JSON number, and it is 1 until a
    // designer sets it.
    EXPECT_EQ(Json::Read<int>(spinner->ToData().customData), 1);
    spinner->targetBubbleCount = 8;
    EXPECT_EQ(Json::Read<int>(spinner->ToData().customData), 8);
    const auto pack = Mark<LevelEditor::SurprisePack>("surprise_pack_1", {2, 1});
    // Custom data that is already there survives as long as the pack has no ratios. The first
    // ratio makes ToData write the ratios in its place.
    pack->data.customData = "kept";
    EXPECT_EQ(pack->ToData().customData, "kept");
    pack->spawnRatios.ratios.push_back({UnitType::Booster, BoosterType::Bomb, 1});
    EXPECT_EQ(Json::Read<SurprisePackSpawnRatios>(pack->ToData().customData).ratios.at(0).boosterType,
              BoosterType::Bomb);
}

TEST(LevelAuthoring, ACoverTurnsItsCoveredObjectsIntoRecords) {
    const auto cover = Instantiate("level/cover")->Get<CustomShapedListener>();
    cover->Save();
    EXPECT_TRUE(cover->coveredUnitDatas.empty());

    const auto kept = Mark("wood_1", {1, 0});
    const auto gone = Mark("wood_2", {2, 0});
    const auto last = Mark("bubble_red", {3, 0});
    for (const auto& unit : {kept, gone, last}) {
        cover->AddUnit(unit);
    }
    // The cover still lists this unit when it is destroyed. Saving has to pass over it and keep
    // the order of the two that are left.
    DestroyImmediate(gone->node);
    cover->Save();
    ASSERT_EQ(cover->coveredUnitDatas.size(), 2);
    EXPECT_EQ(cover->coveredUnitDatas[1].detailedGameUnit, UnitNamed("bubble_red"));
    EXPECT_EQ(cover->coveredUnitDatas[1].serializedTransform2D.position, Vec2(3, 0));
    // Saving turns the units into records and destroys them.
    EXPECT_FALSE(kept);
    // A second save finds no live units and must leave the two records as they are, neither
    // emptied nor doubled.
    cover->Save();
    EXPECT_EQ(cover->coveredUnitDatas.size(), 2);

    const auto again = Mark("wood_1", {0, 0});
    cover->AddUnit(again);
    // With false the records go but the unit stays in the scene. The cover forgets it too, or the
    // save below would write a record for it.
    cover->ClearAllCoveredUnits(false);
    EXPECT_TRUE(again);
    EXPECT_TRUE(cover->coveredUnitDatas.empty());
    cover->Save();
    EXPECT_TRUE(cover->coveredUnitDatas.empty());

    cover->SetActivePivot(false);
    EXPECT_FALSE(cover->node->Find("Bombs")->IsActiveSelf());
}

/// What a designer authors is what the game builds.
class LevelAuthoringInPlay : public PieceTest {};

TEST_F(LevelAuthoringInPlay, AnAuthoredLockChainAndPiecesAreBuiltAsAuthored) {
    const Ref<Node> authored = BuildNodes(R"(
children:
  - {name: Lock, at: [0, 2], components: [LevelEditor::Padlock]}
  - name: Chain
    components: [{LevelEditor::ChainObject: {firstObject: First, lastObject: Last, pieces: [First, Middle, Last]}}]
    children:
      - {name: First, at: [0, 2], components: [{LevelEditor::ChainPart: {isKinematic: true}}]}
      - {name: Middle, at: [2, 2], components: [{LevelEditor::ChainPart: {index: 1}}]}
      - {name: Last, at: [4.4, 2], components: [{LevelEditor::ChainPart: {index: 2, isKinematic: true}}]}
)");
    // The lock stands at (0, 2), where the chain's first part is, and takes the chain into its own
    // record. That is why the chain is not handed to the builder separately.
    const auto lock = authored->Find("Lock")->Get<LevelEditor::Padlock>();
    // The lock is tied to the zone now in play, and that zone is expected to list it once built.
    lock->gameZone = LevelManager::Instance()->GetCurrentGameZone();
    lock->gameUnitPacks.push_back({UnitNamed("bubble_green"), {}, 2});
    lock->chainObjects.push_back(authored->Find("Chain")->Get<LevelEditor::ChainObject>());
    authored->Find("Middle")->Get<LevelEditor::ChainPart>()->staticObject =
        Mark("bubble_blue", {2, 2}, authored->Find("Middle"));
    const auto spinner = Mark<LevelEditor::PaintSpinner>("paint_spinner", {-3, -2});
    spinner->data.relatedDetailedGameUnits = {UnitNamed("bubble_red")};
    spinner->targetBubbleCount = 6;
    const auto pack = Mark<LevelEditor::SurprisePack>("surprise_pack_1", {-3, 2});
    // With a single ratio there is only one possible outcome, so the booster checked at the end
    // does not depend on chance.
    pack->spawnRatios.ratios.push_back({UnitType::Booster, BoosterType::Bomb, 1});

    LevelBuilder& builder = *LevelManager::Instance()->levelBuilder;
    // The builder is given records and not the authored objects, so whatever was not written into
    // a record cannot reach the pieces checked below.
    builder.CreatePadlocks({lock->ToData()});
    builder.SpawnStaticUnits({spinner->ToData(), pack->ToData()}, nullptr);
    Step();

    const Ref<GameZone> zone = LevelManager::Instance()->GetCurrentGameZone();
    ASSERT_EQ(zone->padlocks.size(), 1);
    EXPECT_EQ(zone->padlocks[0]->node->Position(), Vec2(0, 2));
    const std::vector<Ref<Unit>> riders = All(UnitType::Bubble);
    // The one bubble is the chain's blue rider. The green bubbles are what the lock asks for and
    // are not placed, and the spinner's red one is only named in its record.
    ASSERT_EQ(riders.size(), 1);
    EXPECT_TRUE(riders[0]->node->GetInParent<ChainPiece>());
    // The 6 has made the whole trip: from the authored spinner into custom data, and from there
    // into the piece.
    EXPECT_EQ(All(UnitType::PaintSpinner).at(0).As<PaintSpinner>()->targetBubbleCount, 6);

    // Hitting the pack opens it, and the level has to settle before its booster is looked for.
    Hit(All(UnitType::SurprisePack).at(0));
    Settle();
    const std::vector<Ref<Unit>> boosters = All(UnitType::Booster);
    ASSERT_EQ(boosters.size(), 1);
    EXPECT_EQ(boosters[0]->GetUnitIdentity().boosterType, BoosterType::Bomb);
    ExpectNothingReserved();
}
