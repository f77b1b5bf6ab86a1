/*
 * Lets snow spread after a turn in which none popped. The start of a turn clears a flag, a popped
 * piece of type snow sets it, and the end of the turn reads it, so the signals must arrive in that
 * order. If the flag is still clear, the registered snow gathers candidates, the first of them is
 * popped, and a snow from the pool takes its place.
 */
#include "game/level/loop/turn_based_checker.h"

#include "engine/core/fields.h"
#include "engine/physics/physics.h"
#include "game/foundation/constants.h"
#include "game/foundation/signals.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/pieces/blocks/snow.h"
#include "game/level/pieces/catalogs/game_unit.h"
#include "game/level/pieces/catalogs/game_unit_catalog.h"
#include "game/level/pieces/level_layers.h"
#include "game/level/pieces/unit_lookup.h"

namespace {

constexpr size_t ENOUGH_CANDIDATES = 2;
constexpr float NO_SNOW_NEARER_THAN = 100;

/// From the nearest other snow to this one; zero when there is none.
Vec2 DirectionOfSpread(const Ref<Snow>& snow) {
    const Vec2 position = snow->node->Position();
    Vec2 direction(0);
    float nearest = NO_SNOW_NEARER_THAN;
    for (const Ref<Collider>& collider :
         Physics::OverlapCircle(position, Snow::SpreadRadius(), LevelMasks::Get().unitsTargetLayer)) {
        const Ref<Snow> other = Extensions::GetUnitComponent(collider).As<Snow>();
        // The circle is centred on this snow, so it can find the snow itself as well as pieces of
        // other kinds.
        if (!other || other == snow) {
            continue;
        }
        if (const float distance = Distance(position, other->node->Position()); distance < nearest) {
            nearest = distance;
            // Points away from the neighbour and keeps its length: snow at (3, 1) with a neighbour
            // at (1, 1) gives (2, 0).
            direction = position - other->node->Position();
        }
    }
    return direction;
}

} // namespace

void TurnBasedChecker::OnEnable() {
    LevelSignals::OnTurnStart.Subscribe(this, &TurnBasedChecker::TurnStarted);
    LevelSignals::OnAnyUnitPop.Subscribe(this, &TurnBasedChecker::CheckPopAction);
    LevelSignals::OnTurnComplete.Subscribe(this, &TurnBasedChecker::TurnCompleted);
}

void TurnBasedChecker::OnDisable() {
    LevelSignals::OnTurnStart.Unsubscribe(this);
    LevelSignals::OnAnyUnitPop.Unsubscribe(this);
    LevelSignals::OnTurnComplete.Unsubscribe(this);
}

void TurnBasedChecker::CheckPopAction(const UnitIdentity& identity) {
    if (identity.type == UnitType::Snow) {
        snowBallPopped = true;
    }
}

void TurnBasedChecker::TurnCompleted() {
    if (!snowBallPopped) {
        CheckNeighbourUnits();
    }
}

void TurnBasedChecker::CheckNeighbourUnits() {
    OrderedSet<Ref<Unit>> candidates;
    for (const Ref<Snow>& snow : snowBalls) {
        snow->CheckAround(candidates);
        // Only the front candidate is used below, so the rest of the snow need not be asked.
        if (candidates.size() >= ENOUGH_CANDIDATES) {
            break;
        }
    }
    if (candidates.empty()) {
        return;
    }
    // Place, angle and sprite are read before `Pop`, so the new snow does not depend on what
    // popping does to the piece.
    const Ref<Unit> swallowed = candidates.front();
    const Vec2 position = swallowed->node->Position();
    const float rotation = swallowed->node->Rotation();
    const Sprite sprite = swallowed->Template()->GetMainSprite();
    swallowed->Pop(false, PopResource::Unknown);

    const auto snowTemplate = GameUnitCatalog::Instance()->GetGameUnit(UnitIdentity(UnitType::Snow, 1));
    const Ref<Snow> snow = ObjectPoolController::Instance()->GetUnit(snowTemplate, position).As<Snow>();
    // The new snow already stands in its place here, so the direction is measured from there to
    // the nearest other snow.
    snow->SpawnWithAnimation(sprite, DirectionOfSpread(snow), rotation);
}

REGISTER_TYPE(TurnBasedChecker);
