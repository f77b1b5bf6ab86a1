/*
 * Chooses pieces on the field for other actions: bubbles to paint, the order in which targets are
 * preferred, and spots where a piece can be replaced. The sorting methods take colliders, look up
 * the piece behind each and rewrite the list in place through SortByPiece. That step also drops
 * colliders without a piece, which PreferSturdiest relies on. GetSafePositions does more than
 * search: it marks the pieces that it picks as checked, so a later search passes over them until
 * that mark is cleared.
 */
#include "game/level/loop/units_controller.h"

#include "game/foundation/constants.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/foundation/extensions/collections.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/spawning/unit_spawner.h"
#include "game/level/loop/camera/camera_controller.h"
#include "game/level/loop/game_manager.h"
#include "game/level/pieces/level_layers.h"
#include "game/level/pieces/unit.h"
#include "game/level/pieces/unit_lookup.h"

namespace {

/// What is added to the score of a piece that a hive, key or candy rests on, so that missiles clear the way.
constexpr int IN_THE_WAY_MARGIN = -10;
constexpr float IN_THE_WAY_DISTANCE = 2.5f;

bool IsGoalPiece(const Ref<Unit>& unit) {
    return !unit->TryToGetListeners().empty();
}

bool CanBePainted(const Ref<Unit>& unit, UnitColor targetColor) {
    return unit && !unit->IsChecked() && unit->IsVisible() && unit->unitType == UnitType::Bubble &&
           unit->GetUnitIdentity().color != targetColor && unit->IsUnlocked();
}

/// Drops the colliders of no piece, and orders the others by a key of their piece.
template <class KeyOf>
void SortByPiece(Physics::Colliders& colliders, KeyOf keyOf) {
    // Each key is computed once, before the sort, as scoring a piece may walk all active units.
    // The stable sort keeps equal pieces in the order in which they came.
    std::vector<std::pair<std::invoke_result_t<KeyOf, const Unit&>, Ref<Collider>>> keyed;
    for (const Ref<Collider>& collider : colliders) {
        if (const Ref<Unit> unit = collider ? Extensions::GetUnitComponent(collider) : nullptr) {
            keyed.emplace_back(keyOf(*unit), collider);
        }
    }
    std::ranges::stable_sort(keyed, {}, [](const auto& entry) { return entry.first; });
    colliders.clear();
    for (const auto& [key, collider] : keyed) {
        colliders.push_back(collider);
    }
}

/// Reverses the order of the pieces of one kind by score, among the places that they hold.
void PreferSturdiest(Physics::Colliders& targets, UnitType type, const std::function<int(const Unit&)>& scoreOf) {
    // Pieces of other kinds keep their places. If toss pieces scoring 2 and 5 stand first and
    // third with equal priority, the 5 moves to first and the 2 to third.
    std::vector<size_t> places;
    Physics::Colliders ofType;
    for (size_t place = 0; place < targets.size(); ++place) {
        // There is no null check, so the list must have been through SortByPiece before.
        if (Extensions::GetUnitComponent(targets[place])->unitType == type) {
            places.push_back(place);
            ofType.push_back(targets[place]);
        }
    }
    SortByPiece(ofType, [&](const Unit& unit) { return std::pair(-unit.GetPopPriority(), -scoreOf(unit)); });
    for (size_t index = 0; index < places.size(); ++index) {
        targets[places[index]] = ofType[index];
    }
}

bool TouchesStaticLayer(const Collider& collider) {
    constexpr float CONTACT_MARGIN = 0.02f;
    const Rect bounds = collider.Bounds();
    // The circle reaches slightly past half the width, so that a piece merely resting against a
    // static one is found: a width of 1 gives a radius of 0.52.
    return !Physics::OverlapCircle(bounds.Center(), bounds.Width() / 2 + CONTACT_MARGIN, LevelMasks::Get().staticLayers)
                .empty();
}

// Turns down pieces that are already checked, that the level builder placed, that touch a static
// layer, or that have a kinematic body close by.
bool IsSafePosition(const Ref<Collider>& collider, const Unit& unit) {
    if (unit.IsChecked() || collider->node->Tag() == LevelTags::CREATED_BY_LEVEL_BUILDER ||
        TouchesStaticLayer(*collider)) {
        return false;
    }
    for (const Ref<Collider>& near :
         Physics::OverlapCircle(collider->node->Position(), Constants::SAFE_POSITION_NEIGHBOUR_OVERLAP_RADIUS)) {
        if (const Ref<Body> body = near->AttachedBody(); body && body->IsKinematic()) {
            QZDebugger::Log("Not Safe");
            return false;
        }
    }
    return true;
}

} // namespace

std::vector<Ref<Unit>> UnitsController::GetTargetsToPaint(int paintCount, Physics::Colliders candidates,
                                                          UnitColor targetColor) {
    Extensions::Shuffle(candidates, 0);
    std::vector<Ref<Unit>> targets;
    for (const Ref<Collider>& collider : candidates) {
        const Ref<Unit> unit = Extensions::GetUnitComponent(collider);
        // A piece may own several colliders, so it is looked up in the list before it is added.
        if (CanBePainted(unit, targetColor) && Extensions::IndexOf(targets, unit) < 0) {
            targets.push_back(unit);
        }
    }
    // Puts goal pieces last, so they are the first to be cut when there are too many targets.
    std::ranges::stable_partition(targets, std::not_fn(IsGoalPiece));

    // With 5 wanted and 3 found, two bubbles are spawned in the target color already and are not
    // part of the answer. With 2 wanted and 3 found, the count is -1, nothing is spawned and the
    // list is cut to 2.
    const int missingCount = paintCount - static_cast<int>(targets.size());
    for (int spawned = 0; spawned < missingCount; ++spawned) {
        LevelManager::Instance()->unitsSpawner->SpawnAdditionalSpecificUnit(
            UnitIdentity(UnitType::Bubble, targetColor));
    }
    if (missingCount < 0) {
        targets.resize(std::max(paintCount, 0));
    }
    return targets;
}

bool UnitsController::CheckUnitIsBehindTopBar(const Unit& unit) const {
    return unit.node->Position().y > missileTargetHeightLimitPos->Position().y;
}

int UnitsController::GetPhysicalMargin(const Unit& unit) const {
    const Vec2 position = unit.node->Position();
    const bool isInTheWay = std::ranges::any_of(allActiveUnits, [position](const Ref<Unit>& other) {
        const UnitType type = other->unitType;
        const Vec2 otherPosition = other->node->Position();
        // The strict comparison of heights also keeps a hive, key or candy from counting as being
        // in its own way.
        return (type == UnitType::Hive || type == UnitType::Key || type == UnitType::Candy) &&
               position.y < otherPosition.y && Distance(position, otherPosition) < IN_THE_WAY_DISTANCE;
    });
    return isInTheWay ? IN_THE_WAY_MARGIN : 0;
}

// Orders by highest pop priority, then by the fewest hits still needed, then by height. Damage
// already on its way is subtracted: durability 3 with 1 waiting scores 2, or -8 if the piece is in
// the way.
void UnitsController::SortForObjectives(Physics::Colliders& targets) const {
    const auto scoreOf = [this](const Unit& unit) {
        // The margin applies at priority 0 alone, so the walk over all active units is skipped for
        // the rest.
        const int margin = unit.GetPopPriority() == 0 ? GetPhysicalMargin(unit) : 0;
        return unit.Durability() + unit.DurabilityMargin() - unit.waitingDamage + margin;
    };
    SortByPiece(targets, [&](const Unit& unit) {
        // Everything below the limit counts as equally high, so height matters only above it. With
        // a limit of 4, heights 1 and 3 both become 4, while 6 stays 6 and sorts later.
        const float hiddenHeight = std::max(unit.node->Position().y, missileTargetHeightLimitPos->Position().y);
        return std::tuple(-unit.GetPopPriority(), scoreOf(unit), hiddenHeight);
    });
    // Must follow the main sort, as it reshuffles the places handed out there.
    PreferSturdiest(targets, UnitType::CanToss, scoreOf);
    PreferSturdiest(targets, UnitType::Shelf, scoreOf);
}

void UnitsController::SortForVerticalPosition(Physics::Colliders& targets) const {
    // False sorts before true, so visible pieces come first, and within each group the highest
    // leads.
    SortByPiece(targets, [](const Unit& unit) { return std::pair(!unit.IsVisible(), -unit.node->Position().y); });
}

std::vector<Ref<Node>> UnitsController::GetSafePositions(int length, int seed, bool sortForVerticalPosition) {
    Physics::Colliders candidates =
        Physics::OverlapCircle(GameManager::Instance()->cameraController->node->Position(),
                               Constants::SAFE_POSITION_OVERLAP_RADIUS, LevelMasks::Get().safeZoneLayer);
    if (sortForVerticalPosition) {
        SortForVerticalPosition(candidates);
    } else {
        Extensions::Shuffle(candidates, seed);
    }

    std::vector<Ref<Node>> spots;
    for (const Ref<Collider>& candidate : candidates) {
        const Ref<Unit> unit = Extensions::GetUnitComponent(candidate);
        // The length is tested first, so the costly overlap checks stop once enough spots are
        // found.
        if (std::ssize(spots) < length && unit && IsSafePosition(candidate, *unit)) {
            // Also keeps a second collider of the same piece from being picked, because
            // IsSafePosition refuses checked pieces.
            unit->SetChecked(true, PopResource::Unknown);
            spots.push_back(unit->node);
        }
    }
    // The answer has exactly the asked length: 5 wanted and 3 found gives two nulls at the end,
    // which callers must handle.
    spots.resize(std::max(length, 0));
    return spots;
}
