/*
 * Moves loose pieces away from a blast and back with one shared tween. Each Push works out its
 * whole travel when it is made, and Show then moves the piece by the change in progress alone. The
 * body sleeps meanwhile and is woken by End, which also takes back what is left of the push.
 */
#include "game/level/pieces/boosters/blast_push.h"

#include "engine/animation/tween.h"
#include "engine/physics/physics.h"
#include "game/level/pieces/level_layers.h"

namespace {

constexpr float PUSH_SECONDS = 0.12f;
constexpr float POP_EFFECT_MULTIPLIER = 9.6f;
/// The push falls off over this distance, from its strongest to a tenth of full strength.
constexpr float FALLOFF_DISTANCE = 5;
constexpr float STRONGEST = 1.1f;
constexpr float SQUASH = 0.3f;
/// How near to a wall the centre of a piece may be pushed.
constexpr float WALL_CLEARANCE = 0.4f;

class Push {
public:
    Push(const Ref<Unit>& unit, Vec2 blastPosition) : unit(unit), backInPool(unit->WhileActive()) {
        const Vec2 position = unit->node->Position();
        const Vec2 direction = Normalized(position - blastPosition);
        // At distance 2.5 the strength is 1.1 - 0.5 = 0.6 and the reach 0.6 * 9.6 * 0.12, about
        // 0.69. From distance 5 on, the strength stays at 0.1.
        const float strength = STRONGEST - Clamp01(Distance(position, blastPosition) / FALLOFF_DISTANCE);
        const float reach = strength * POP_EFFECT_MULTIPLIER * PUSH_SECONDS;
        const RaycastHit wall =
            Physics::CircleCast(position, WALL_CLEARANCE, direction, reach, LevelMasks::Get().wallsLayer);
        travel = direction * (wall ? wall.distance : reach);
    }

    void Show(float progress) {
        if (!IsLoose()) {
            return;
        }
        const Ref<Node>& node = unit->node;
        // Adding only the difference keeps other movement of the piece, and a return to 0 cancels
        // the push exactly.
        node->SetPosition(node->Position() + travel * (progress - shown));
        shown = progress;
        if (unit->unitType == UnitType::Bubble) {
            const float height = node->LocalScale().y;
            // The width is taken from the untouched height, so it cannot drift: 0.775 of it at
            // half progress, 0.7 at full.
            node->SetLocalScale({height * (1 - SQUASH * progress * (2 - progress)), height});
        }
        unit->GetRigidbody()->Sleep();
    }

    void End() {
        Show(0);
        if (IsLoose()) {
            unit->GetRigidbody()->WakeUp();
        }
    }

private:
    // A piece back in its pool, or no longer open to the push, must not be moved or woken.
    bool IsLoose() const { return !backInPool.IsCancelled() && unit->IsAffectedByBoosterPop(); }

    Ref<Unit> unit;
    CancellationToken backInPool;
    Vec2 travel;
    float shown = 0;
};

} // namespace

void ApplyPopEffectToNeighbors(const std::vector<Ref<Unit>>& neighbors, Vec2 blastPosition) {
    const auto pushes = std::make_shared<std::vector<Push>>();
    for (const Ref<Unit>& unit : neighbors) {
        if (unit && unit->IsActiveAndEnabled()) {
            pushes->emplace_back(unit, blastPosition);
        }
    }
    if (pushes->empty()) {
        return;
    }

    const auto show = [pushes](float progress) {
        for (Push& push : *pushes) {
            push.Show(progress);
        }
    };
    // Two loops of 0.12 seconds go out and back. The callbacks share ownership of the list, which
    // keeps it alive until the tween ends.
    Tween::Value(nullptr, 0.0f, 1.0f, PUSH_SECONDS, show)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnKill([pushes] { std::ranges::for_each(*pushes, &Push::End); });
}
