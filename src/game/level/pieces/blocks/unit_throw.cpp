/*
 * Throws new pieces from a block into the field. Launch asks UnitsController for places and starts
 * one Fly task per place, which takes the piece out of physics, moves it along a curve and puts it
 * back at the end. Piece and target are pooled and can vanish during a flight, so Fly takes their
 * cancellation tokens before its first wait and checks them after each one. GameManager holds the
 * piece as a waiting object from take-off to landing.
 */
#include "game/level/pieces/blocks/unit_throw.h"

#include "engine/animation/tween.h"
#include "game/foundation/constants.h"
#include "game/foundation/extensions/paths.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/spawning/unit_spawner.h"
#include "game/level/content/zones/game_zone.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/loop/units_controller.h"

namespace {

constexpr float FLIGHT_SECONDS = 0.5f;
constexpr int TRAIL_MILLISECONDS = 250;

std::vector<Vec2> CurveBetween(Vec2 from, Vec2 aim, std::optional<Vec2> bowsAwayFrom) {
    if (!bowsAwayFrom) {
        return Extensions::GetCurvedPath(from, aim);
    }
    // The path is built with the target as its origin, so the loop below moves it back into the
    // field.
    std::vector<Vec2> path = Extensions::GetLongCurvedLocalPath(*bowsAwayFrom - aim, from - aim);
    for (Vec2& point : path) {
        point += aim;
    }
    return path;
}

/// The curve is laid out for where the target is now, and shifts as the target falls or rolls.
Tween FlyOnto(const Ref<Unit>& piece, const Ref<Unit>& target, std::optional<Vec2> bowsAwayFrom) {
    // The path ends at this fixed point, and follow adds how far the target has moved from it
    // since. With the aim at height 5 and the target now at 4, the piece is drawn 1 lower.
    const Vec2 aim = target->node->Position();
    const CancellationToken targetGone = target->WhileActive();
    const auto follow = [piece, target, targetGone, aim] {
        if (!targetGone.IsCancelled()) {
            piece->node->SetPosition(piece->node->Position() + target->node->Position() - aim);
        }
    };
    const std::vector<Vec2> path = CurveBetween(piece->node->Position(), aim, bowsAwayFrom);
    return Tween::Path(piece, path, FLIGHT_SECONDS, PathType::CatmullRom).OnUpdate(follow);
}

Tween FlyToTop(const Ref<Unit>& piece, bool inFixedTime) {
    const Vec2 top = LevelManager::Instance()->GetCurrentGameZone()->GetSpawnPosition().position;
    const std::vector<Vec2> path = Extensions::GetCurvedPath(piece->node->Position(), top);
    const float pace = inFixedTime ? FLIGHT_SECONDS : Constants::CURVED_PATH_SPEED;
    // Speed based, the pace is a speed and a longer way takes longer; otherwise it is the whole
    // flight in seconds.
    return Tween::Path(piece, path, pace, PathType::CatmullRom).SetSpeedBased(!inFixedTime);
}

void SetAirborne(Unit& piece, bool isAirborne) {
    piece.EnableCollider(!isAirborne);
    if (const Ref<Body>& body = piece.GetRigidbody()) {
        body->SetSimulated(!isAirborne);
    }
}

Ref<Node> AttachTrail(const Ref<Unit>& piece) {
    const Ref<Node> trail = ObjectPoolController::Instance()->GetObject(ObjectType::UnitsTrail);
    trail->SetParent(piece, false);
    trail->SetLocalPosition({});
    return trail;
}

/// The piece and the target may each go back to their pool on the way, as when the level ends.
Task Fly(Ref<Unit> piece, Ref<Unit> target, UnitThrow how) {
    // A pooled piece can be in use again under the same reference, so only a token taken now tells
    // that this use of it has ended.
    const CancellationToken pieceGone = piece->WhileActive();
    const CancellationToken targetGone = target ? target->WhileActive() : CancellationToken();
    const Ref<Node> trail = AttachTrail(piece);
    SetAirborne(*piece, true);
    piece->SetSortingLayer("Particle");
    GameManager::Instance()->AddWaitingObjectsToFinishGame(piece);
    if (how.grows) {
        Tween::Scale(piece, piece->node->LocalScale(), FLIGHT_SECONDS).From(Vec2(0));
    }

    co_await (target ? FlyOnto(piece, target, how.bowsAwayFrom) : FlyToTop(piece, how.reachesTopInFlightTime));
    if (target && !targetGone.IsCancelled()) {
        // The piece never arrived, so the target loses its mark and keeps its place.
        if (pieceGone.IsCancelled()) {
            target->SetChecked(false, PopResource::Unknown);
        } else {
            UnitSpawner::RespawnUnit(target);
        }
    }
    if (!pieceGone.IsCancelled()) {
        // Comes after the target is sent off, so the piece turns solid in a place already given
        // up.
        SetAirborne(*piece, false);
        GameManager::Instance()->RemoveFromWaitingObjectsToFinishGame(piece);
    }

    co_await UnscaledDelay(TRAIL_MILLISECONDS);
    // Landing turned the collider on; if it is off again by now, the layer is left alone.
    if (!pieceGone.IsCancelled() && piece->GetCollider()->IsEnabled()) {
        piece->SetSortingLayer("Unit");
    }
    // A trail that hangs on another parent by now is no longer this flight's to return.
    if (piece && trail && trail->Parent() == piece->node) {
        ObjectPoolController::Instance()->ResetObject(trail);
    }
}

} // namespace

void UnitThrow::Launch(int count) const {
    for (const Ref<Node>& place : UnitsController::Instance()->GetSafePositions(count, 0, prefersHighPlaces)) {
        const Ref<Unit> piece = ObjectPoolController::Instance()->GetUnit(gameUnit, from, UnitState::Unlocked, style);
        // Not awaited, so the pieces fly side by side. Each flight has its own copy of the throw,
        // which may be gone before they land.
        Fly(piece, place ? place->Get<Unit>() : nullptr, *this);
    }
}
