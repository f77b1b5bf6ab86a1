/*
 * Pictures the pieces of a level in a bare PieceField. TourTemplates hands every template that has
 * a matching prefab to a ContactSheet, which measures it, gives it a cell and saves a page when
 * the next piece doesn't fit, then does the same for locked pieces. TourPops and TourFlights
 * instead bury a piece in a pile with BuryInPile, set it off and save a series of frames. The
 * field has to be opened before pieces are put in it, and a sheet needs a last SavePage for its
 * unfinished page.
 */
#include "driver/gallery.h"
#include "driver/piece_field.h"
#include "engine/core/random.h"
#include "game/level/content/goals/goal_listener.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/pieces/catalogs/game_unit_catalog.h"

namespace {

// In world units around the origin: 9.8 wide and 14.2 high.
constexpr Rect PAGE{{-4.9f, -7.1f}, {4.9f, 7.1f}};
// Added to a cell's width and height; as the piece sits in the middle of its cell, half of it,
// 0.175, falls on each side.
constexpr float GAP = 0.35f;
constexpr float MASCOT_ENTRY_SECONDS = 0.5f;
/// For the pieces whose size a level chooses.
const std::map<std::string, std::string> SAMPLE_CUSTOM_DATA = {{"can_toss", R"({"customLive": 6})"},
                                                               {"crusher", R"({"rawMaterialAmount": 3})"},
                                                               {"super_crusher", R"({"rawMaterialAmount": 3})"}};

/// Gives a piece that is empty by itself what a level would.
void Furnish(Unit& unit) {
    std::vector<std::shared_ptr<GameUnit>> colors;
    for (const char* color : {"bubble_pink", "bubble_yellow", "bubble_blue", "bubble_green", "bubble_red"}) {
        colors.push_back(GameUnitCatalog::Instance()->GetGameUnit(color));
    }
    if (unit.unitType == UnitType::Ivy) {
        // An ivy takes its extent from these two positions, here 3 units across and centred on the
        // piece.
        unit.OnPlaced({}, R"({"firstPosition": {"x": -1.5, "y": 0}, "lastPosition": {"x": 1.5, "y": 0}})");
    } else if (unit.unitType == UnitType::Shelf || unit.unitType == UnitType::RingToss ||
               unit.unitType == UnitType::PaintSpinner) {
        unit.OnPlaced(colors, "8");
    }
}

/// Lays pieces out in rows, and saves a picture whenever the field is full.
class ContactSheet {
public:
    // The gallery and the field are kept as references, so both must outlive the sheet.
    ContactSheet(Gallery& gallery, PieceField& field, std::string name)
        : gallery(gallery), field(field), name(std::move(name)) {}

    // Puts the piece down first and moves it afterwards, because its size is known only once it
    // exists. The unit returned is the one on the current page, and the next SavePage clears it
    // away.
    Ref<Unit> Add(const std::string& unitID, UnitState locks = UnitState::Unlocked,
                  std::optional<ObjectType> pool = {}) {
        const Ref<Unit> unit = field.Put(unitID, {}, locks, pool);
        if (SAMPLE_CUSTOM_DATA.contains(unitID)) {
            unit->ParseCustomData(SAMPLE_CUSTOM_DATA.at(unitID));
        }
        // Custom data and furnishing come before the measuring, since they can change how large
        // the piece is.
        Furnish(*unit);
        const Rect bounds = BoundsOf(*unit);
        const Vec2 size = bounds.Size() + GAP;
        // Starts a new row below the tallest piece of this one. At x 4 a cell 1.35 wide would
        // reach 5.35, past the edge at 4.9, so the cursor returns to x -4.9; the exchange zeroes
        // the row height in the same step.
        if (cursor.x + size.x > PAGE.max.x) {
            cursor = {PAGE.min.x, cursor.y - std::exchange(rowHeight, 0)};
        }
        // The second condition holds only below the first row. Without it a piece higher than the
        // page would never fit, and Add would call itself without end; this way it is placed at
        // the top of a fresh page and overhangs.
        if (cursor.y - size.y < PAGE.min.y && cursor.y < PAGE.max.y) {
            // Hidden so that it stays out of the finished page's picture. SavePage then clears the
            // field, which is why the piece is made again by the nested call.
            unit->node->SetActive(false);
            SavePage();
            return Add(unitID, locks, pool);
        }
        // The cursor is the cell's top left corner, so its middle lies half a size to the right
        // and down: from (-4.9, 7.1) a cell of 1.35 by 1.35 is centred on (-4.225, 6.425). Taking
        // off the bounds' centre also centres pieces whose origin is off their middle.
        unit->node->SetPosition(cursor + size * Vec2(0.5f, -0.5f) - bounds.Center());
        cursor.x += size.x;
        rowHeight = std::max(rowHeight, size.y);
        return unit;
    }

    void SavePage() {
        gallery.Save(fmt::format("{}-{}", name, ++pageCount), 0.2f);
        field.Clear();
        cursor = {PAGE.min.x, PAGE.max.y};
        rowHeight = 0;
    }

private:
    // Starts from a rect around the origin, so a piece with neither sprite nor collider still gets
    // a cell. Disabled colliders are left out, as they would widen the cell for nothing.
    static Rect BoundsOf(const Unit& unit) {
        Rect bounds = Rect::FromCenter({}, Vec2(1));
        if (unit.unitMainSpriteRenderer) {
            bounds = bounds.Union(unit.unitMainSpriteRenderer->Bounds());
        }
        for (const Ref<Collider>& collider : unit.node->GetAllInChildren<Collider>()) {
            bounds = collider->IsEnabled() ? bounds.Union(collider->Bounds()) : bounds;
        }
        return bounds;
    }

    Gallery& gallery;
    PieceField& field;
    std::string name;
    Vec2 cursor{PAGE.min.x, PAGE.max.y};
    // The tallest cell in the current row so far, gap included.
    float rowHeight = 0;
    int pageCount = 0;
};

void TourTemplates(Gallery& gallery) {
    PieceField field(gallery);
    field.Open();
    // The mascot comes into the bar a moment after the level starts.
    gallery.WaitFor("Mascot/Zub");
    gallery.WaitSeconds(MASCOT_ENTRY_SECONDS);
    const auto templates = GameUnitCatalog::Instance()->GetGameUnitsByUsageType(GameUnit::UsageType::None);
    const auto& pools = PoolCatalog::Instance()->prefabs;

    ContactSheet plain(gallery, field, "plain");
    std::map<UnitType, std::shared_ptr<GameUnit>> oneOfEachKind;
    for (const std::shared_ptr<GameUnit>& gameUnit : templates) {
        // Some templates are only the icon of a goal.
        const Prefab* prefab = nullptr;
        if (const auto found = pools.find(ObjectPoolController::GetObjectType(gameUnit->GetUnitIdentity()));
            found != pools.end()) {
            prefab = &found->second;
        }
        // Also drops a template whose pool holds a unit of another type, since the picture would
        // show the wrong piece.
        if (prefab && prefab->Template<Unit>() && prefab->Template<Unit>()->unitType == gameUnit->unitType) {
            plain.Add(gameUnit->unitID);
            // emplace keeps the first template of a type, so the locked sheet shows one piece of
            // each kind.
            oneOfEachKind.emplace(gameUnit->unitType, gameUnit);
        }
    }
    // The golden pieces share their ids with ordinary ones, so the pool has to be named.
    plain.Add("rocket_horizontal", UnitState::Unlocked, ObjectType::GoldenRocket);
    plain.Add("rocket_cross", UnitState::Unlocked, ObjectType::GoldenRocket);
    plain.Add("bomb", UnitState::Unlocked, ObjectType::GoldenBomb);
    plain.SavePage();

    ContactSheet locked(gallery, field, "locked");
    for (const auto& [type, gameUnit] : oneOfEachKind) {
        // Can't throw: a template enters oneOfEachKind only after its pool was found above.
        const Prefab& prefab = pools.at(ObjectPoolController::GetObjectType(gameUnit->GetUnitIdentity()));
        if (!prefab.Template<Body>()) {
            continue;
        }
        for (const UnitState lock : {UnitState::FrozenLocked, UnitState::ChainLocked, UnitState::Caged}) {
            locked.Add(gameUnit->unitID, lock);
        }
        if (gameUnit->GetKinematicPinSprite()) {
            locked.Add(gameUnit->unitID)->SetRigidbody(true);
        }
    }
    locked.SavePage();
}

/// Fills the field with a pile that has settled, around one piece.
Ref<Unit> BuryInPile(Gallery& gallery, PieceField& field, const std::string& unitID) {
    constexpr int ROWS = 12;
    constexpr int COLUMNS = 9;
    const std::string bubbles[] = {"bubble_red", "bubble_blue", "bubble_green", "bubble_yellow"};
    field.Clear();
    Ref<Unit> buried;
    for (int row = 0; row < ROWS; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            // Odd rows are shifted by half a unit so that the bubbles nest: row 1, column 0 lies
            // at (-3.9, -5.75).
            const Vec2 position(-4.4f + column * 1.04f + row % 2 * 0.5f, -6.7f + row * 0.95f);
            if (row == ROWS / 2 && column == COLUMNS / 2) {
                buried = field.Put(unitID, position);
            } else {
                // The piece goes to row 6, column 4, and columns 3 and 5 beside it are red, so
                // that a red bubble in the middle has a group to pop with.
                const bool isBeside = row == ROWS / 2 && std::abs(column - COLUMNS / 2) == 1;
                field.Put(bubbles[isBeside ? 0 : Random::Range(0, 4)], position);
            }
        }
    }
    gallery.WaitSeconds(1.5f);
    return buried;
}

void TourPops(Gallery& gallery) {
    constexpr int FRAMES = 6;
    PieceField field(gallery);
    field.Open();
    field.RestoreGravity();
    for (const std::string unitID : {"bubble_red", "rocket_horizontal", "rocket_cross", "bomb", "tnt"}) {
        const Ref<Unit> unit = BuryInPile(gallery, field, unitID);
        if (unit->unitType == UnitType::TNT) {
            field.Hit(unit);
        } else {
            gallery.TapWorld(unit->node->Position());
        }
        // A bubble pops at the tap, so its frames start at once. The others are pictured first and
        // then waited for, which makes frame 1 follow the blast.
        if (unit->unitType != UnitType::Bubble) {
            gallery.Save(unitID + "-0", 0.2f);
            gallery.WaitUntilTrue("the blast", [&] { return !PieceField::IsInPlay(unit); });
        }
        // The delays grow from 0.03 to 0.15 seconds, 0.45 in all, so the frames lie closest
        // together at the start.
        for (int frame = 1; frame < FRAMES; ++frame) {
            gallery.Save(fmt::format("{}-{}", unitID, frame), 0.03f * frame);
        }
        field.Settle();
    }
}

void TourFlights(Gallery& gallery) {
    constexpr int FRAMES = 8;
    PieceField field(gallery);
    field.Open();
    field.RestoreGravity();
    // The field's own goal only keeps it from ending; a player sees the three that the pieces fly to.
    const Ref<Node> fieldGoal = LevelManager::Instance()->GetAllGoals().at(0)->GetListener()->node;
    for (const std::string unitID : {"hive", "cloud", "gemstone_1"}) {
        field.AddGoal(unitID, 3);
    }
    // Only the node is hidden; the goal itself stays and keeps the level running.
    fieldGoal->SetActive(false);
    const Ref<Unit> ball = BuryInPile(gallery, field, "beach_ball_3");
    field.Put("hive", {3, -6.8f});
    // The list is built in full before the loop begins, so the cloud and the gemstone are both in
    // the field before the first hit.
    for (const Ref<Unit>& unit : {ball, field.Put("cloud", {-3, -3}), field.Put("gemstone_1", {3, 0})}) {
        field.Hit(unit);
    }
    for (int frame = 1; frame <= FRAMES; ++frame) {
        gallery.Save(std::to_string(frame), 0.2f);
    }
}

const GalleryTour flightsTour("flights", TourFlights);
const GalleryTour templatesTour("pieces", TourTemplates);
const GalleryTour popsTour("pops", TourPops);

} // namespace
