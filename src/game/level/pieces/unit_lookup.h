#pragma once

#include "engine/core/ordered_set.h"
#include "engine/scene/layers.h"
#include "game/level/pieces/unit.h"

namespace Extensions {

/// The piece that a node or collider belongs to. A piece of a linked unit counts only while some of it is drawn.
Ref<Unit> GetUnitComponent(const AnyNode& target);
/// The body that moves the collider's piece.
Ref<Body> GetRigidbody2DComponent(const Ref<Collider>& targetCollider);
/// Looks through an overlay or a piece of a linked unit to its parent.
bool CompareUnitTagWith(const AnyNode& target, std::string_view targetTag);

/// A piece that helps the player.
bool IsPositiveItem(const Ref<Unit>& unit);
/// Without locks and lives.
UnitIdentity IgnoreDurability(UnitIdentity identity);
/// Without locks.
UnitIdentity IgnoreState(UnitIdentity identity);

/// Nearest first.
void SortByDistance(OrderedSet<Ref<Unit>>& units, Vec2 referencePosition);
/// An impulse away from the point that fades out at the radius, and pulls beyond it.
void AddExplosionForce(const Ref<Body>& body, float explosionForce, Vec2 explosionPosition, float explosionRadius);
bool IsInLayerMask(int layer, LayerMask layerMask);

} // namespace Extensions
