/*
 * Registers each snow block with the TurnBasedChecker while it is in play, finds the bubbles it
 * could spread to, and animates its growth over a swallowed one. Initialize and OnDisable have to
 * stay a pair, or the checker would keep a block that has left the field.
 */
#include "game/level/pieces/blocks/snow.h"

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics.h"
#include "game/foundation/constants.h"
#include "game/level/loop/turn_based_checker.h"
#include "game/level/pieces/level_layers.h"
#include "game/level/pieces/unit_lookup.h"

REGISTER_TYPE(Snow);

namespace {

constexpr float SPREAD_REACH = 0.75f;
constexpr float SWALLOWED_SCALE = 1.25f;
constexpr float SWALLOW_SECONDS = 0.25f;

} // namespace

float Snow::SpreadRadius() {
    return Constants::BUBBLE_OVERLAP_RADIUS * SPREAD_REACH;
}

void Snow::Describe(Fields& fields) {
    Block::Describe(fields);
    fields.Required("unitInnerSpriteRenderer", unitInnerSpriteRenderer);
    fields.Required("animator", animator);
}

void Snow::Initialize(const std::shared_ptr<GameUnit>& unit) {
    Block::Initialize(unit);
    // SpawnWithAnimation turns this sprite, so a reused block has to be straightened.
    unitMainSpriteRenderer->node->SetLocalRotation(0);
    TurnBasedChecker::Instance()->AddSnow(this);
    SetRigidbody(true);
}

void Snow::OnDisable() {
    Block::OnDisable();
    // The checker may already be gone when the block is disabled.
    if (const Ref<TurnBasedChecker>& checker = TurnBasedChecker::Instance()) {
        checker->RemoveSnow(this);
    }
}

void Snow::CheckAround(OrderedSet<Ref<Unit>>& neighbourList) const {
    // Locked snow adds nothing, so it cannot spread.
    if (!IsUnlocked()) {
        return;
    }
    for (const Ref<Collider>& collider :
         Physics::OverlapCircle(node->Position(), SpreadRadius(), LevelMasks::Get().unitsTargetLayer)) {
        const Ref<Unit> unit = Extensions::GetUnitComponent(collider);
        // A bubble that is already checked or is held by a lock is left out.
        const bool isFreeBubble =
            unit && unit->unitType == UnitType::Bubble && !unit->IsChecked() && unit->IsUnlocked();
        if (isFreeBubble && unit->TryToGetListeners().empty()) {
            neighbourList.insert(unit);
        }
    }
}

void Snow::SpawnWithAnimation(const Sprite& swallowed, Vec2 direction, float swallowedRotation) {
    const Ref<Node> inner = unitInnerSpriteRenderer->node;
    unitInnerSpriteRenderer->SetSprite(swallowed);
    inner->SetRotation(swallowedRotation);
    // Turns the sprite's up side towards the direction: (0, 1) gives 0 degrees and (1, 0) gives
    // -90.
    unitMainSpriteRenderer->node->SetRotation(glm::degrees(std::atan2(-direction.x, direction.y)));
    animator->Play("Cover");
    // Ends an earlier tween first, so that two do not drive the same scale.
    Tween::KillTarget(inner);
    Tween::Scale(inner, 1, SWALLOW_SECONDS).From(Vec2(SWALLOWED_SCALE));
}

void Snow::PlayPopParticle() {
    if (lives > 1) {
        PlayEffect(ObjectType::ChocolatePopParticle)->Settings().SetStartColor(Color::White());
    } else {
        PlayEffect(ObjectType::WoodPopParticle_0);
    }
}
