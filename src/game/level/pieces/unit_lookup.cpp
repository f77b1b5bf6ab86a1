/*
 * Finds what stands behind a node or collider in a level, levels out parts of a unit's identity,
 * and offers small helpers for sorting, pushing and layer tests. Lookups go through overlays and
 * linked pieces to the parent that they stand for. No state is kept between calls.
 */
#include "game/level/pieces/unit_lookup.h"

#include "game/level/pieces/blocks/linked_unit_piece.h"
#include "game/level/pieces/level_layers.h"

namespace {

constexpr float MAX_EXPLOSION_IMPULSE = 10;

} // namespace

Ref<Unit> Extensions::GetUnitComponent(const AnyNode& target) {
    if (!target) {
        return {};
    }
    // A linked piece that draws nothing gives the same empty reference as a null target, so
    // callers need just one test.
    if (target->Tag() == LevelTags::LINKED_UNIT_PIECE && !target->Get<LinkedUnitPiece>()->IsRendering(false)) {
        return {};
    }
    return target->GetInParent<Unit>();
}

Ref<Body> Extensions::GetRigidbody2DComponent(const Ref<Collider>& targetCollider) {
    const Ref<Node>& node = targetCollider->node;
    return (node->Tag() == LevelTags::FROZEN ? node->Parent() : node)->Get<Body>();
}

bool Extensions::CompareUnitTagWith(const AnyNode& target, std::string_view targetTag) {
    const std::string& tag = target->Tag();
    const bool standsForParent = tag == LevelTags::FROZEN || tag == LevelTags::LINKED_UNIT_PIECE;
    // The parent is read only for the two tags that stand for it, so other nodes need none.
    return tag == targetTag || (standsForParent && target->Parent()->Tag() == targetTag);
}

bool Extensions::IsPositiveItem(const Ref<Unit>& unit) {
    const UnitType type = unit->unitType;
    return type == UnitType::Booster || type == UnitType::TNT || type == UnitType::MissilePack ||
           type == UnitType::SurprisePack;
}

UnitIdentity Extensions::IgnoreDurability(UnitIdentity identity) {
    identity.lives = 0;
    return IgnoreState(identity);
}

UnitIdentity Extensions::IgnoreState(UnitIdentity identity) {
    identity.state = UnitState::Unlocked;
    return identity;
}

void Extensions::SortByDistance(OrderedSet<Ref<Unit>>& units, Vec2 referencePosition) {
    std::vector<Ref<Unit>> sorted = units.ToVector();
    std::ranges::stable_sort(sorted, {}, [referencePosition](const Ref<Unit>& unit) {
        // The sort is stable, so units at equal distance keep their earlier order.
        return Distance(unit->node->Position(), referencePosition);
    });
    // The set is emptied first so that its order becomes that of the sorted copy.
    units.clear();
    units.InsertAll(sorted);
}

void Extensions::AddExplosionForce(const Ref<Body>& body, float explosionForce, Vec2 explosionPosition,
                                   float explosionRadius) {
    const Vec2 offset = body->node->Position() - explosionPosition;
    const float distance = Length(offset);
    // A body exactly on the centre has no direction to be pushed in, and dividing by its distance
    // would be a division by zero.
    if (distance > 0) {
        // With radius 3 and force 4, distance 1 gives 8, distance 0.25 gives 11 and is capped at
        // 10, and distance 4 gives -4, a pull.
        const float strength = (explosionRadius - distance) * explosionForce;
        body->AddImpulse(offset / distance * Clamp(strength, -MAX_EXPLOSION_IMPULSE, MAX_EXPLOSION_IMPULSE));
    }
}

bool Extensions::IsInLayerMask(int layer, LayerMask layerMask) {
    return layerMask.Contains(layer & (Layers::COUNT - 1));
}
