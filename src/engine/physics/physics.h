#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/layers.h"

/// Where a ray or a cast circle meets a collider. False for a miss.
struct RaycastHit {
    explicit operator bool() const { return static_cast<bool>(collider); }

    Ref<Collider> collider;
    Vec2 point;
    Vec2 normal;
    /// How far the ray or the circle's centre had come; 0 for a collider that it overlapped at the start.
    float distance = 0;
};

/// The settings of the simulation, and queries on it.
///
/// Queries test the exact shapes of enabled colliders, triggers too, and see every change to the scene at once. They
/// answer the nearest first (for overlaps, by the colliders' nodes), and the older collider among equals. The forms
/// with a buffer allocate nothing, keep what fits and return its count. A query that is not finite finds nothing.
namespace Physics {

using Colliders = std::vector<Ref<Collider>>;
using ColliderBuffer = std::span<Ref<Collider>>;

inline constexpr float UNLIMITED = std::numeric_limits<float>::infinity();

Vec2 Gravity();
void SetGravity(Vec2 gravity);

/// Both begin as assets/config/physics.yaml says.
bool LayersCollide(int first, int second);
void IgnoreLayerCollision(int first, int second, bool ignore = true);
/// Lasts until either is disabled by its node going inactive.
void IgnoreCollision(const Ref<Collider>& first, const Ref<Collider>& second, bool ignore = true);

Colliders OverlapCircle(Vec2 center, float radius, LayerMask layers = LayerMask::All());
int OverlapCircle(Vec2 center, float radius, ColliderBuffer found, LayerMask layers = LayerMask::All());
Colliders OverlapBox(Vec2 center, Vec2 size, float degrees, LayerMask layers = LayerMask::All());
int OverlapBox(Vec2 center, Vec2 size, float degrees, ColliderBuffer found, LayerMask layers = LayerMask::All());
Colliders OverlapPoint(Vec2 point, LayerMask layers = LayerMask::All());
int OverlapPoint(Vec2 point, ColliderBuffer found, LayerMask layers = LayerMask::All());

/// The direction may have any length. With a zero direction or distance, only what overlaps at the start is hit.
RaycastHit Raycast(Vec2 from, Vec2 direction, float distance = UNLIMITED, LayerMask layers = LayerMask::All());
std::vector<RaycastHit> RaycastAll(Vec2 from, Vec2 direction, float distance = UNLIMITED,
                                   LayerMask layers = LayerMask::All());
int RaycastAll(Vec2 from, Vec2 direction, float distance, std::span<RaycastHit> hits,
               LayerMask layers = LayerMask::All());
RaycastHit CircleCast(Vec2 from, float radius, Vec2 direction, float distance = UNLIMITED,
                      LayerMask layers = LayerMask::All());
std::vector<RaycastHit> CircleCastAll(Vec2 from, float radius, Vec2 direction, float distance = UNLIMITED,
                                      LayerMask layers = LayerMask::All());
int CircleCastAll(Vec2 from, float radius, Vec2 direction, float distance, std::span<RaycastHit> hits,
                  LayerMask layers = LayerMask::All());

} // namespace Physics
