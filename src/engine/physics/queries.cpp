/*
 * Answers overlaps, rays and circle casts along a single path. A public function builds a probe,
 * Query lets the solver find the fixtures near its way, and Sweep tests each of them exactly.
 * Search keeps one result per collider, and the sorted results are copied out as colliders or
 * hits. A point is a circle of radius 0, a ray is that circle in motion, and an overlap is a cast
 * of length 0. The results share one buffer, so they must be copied before the next query clears
 * it.
 */
#include "engine/core/per_run.h"
#include "engine/physics/numbers.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

namespace {

/// Far beyond any scene.
constexpr float LONGEST_CAST = 1000;
// Gaps up to this size count as touching, since the advances close in on a surface without landing
// on it exactly. The end of the path gets the same slack.
constexpr float TOUCH_TOLERANCE = 2e-4f;
// A fixture that is still not touched after this many advances counts as missed.
constexpr int MAX_ADVANCES = 32;

/// A shape that is tested where it is, or moved along a line.
struct Probe {
    Shape shape;
    // Of length 1, or zero for a probe that stays in place; Sweep measures its way in units of it.
    Vec2 direction;
    float distance = 0;
};

struct Found {
    Collider* collider;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    /// From the probe's start to the collider's node.
    float nodeDistance = 0;

    // Colliders that overlap at the start all have distance 0, so the distance to their nodes
    // orders them. The id settles what is still equal, which keeps the order the same from call to
    // call.
    auto Rank() const { return std::tuple(distance, nodeDistance, collider->InstanceId()); }
    RaycastHit ToHit() const { return {collider, point, normal, distance}; }
};

/// Kept between queries, so that they allocate nothing.
PerRun<std::vector<Found>> results;

/// Advances the probe by the most that cannot take it into the fixture, until it touches or is seen to pass.
std::optional<Found> Sweep(const Probe& probe, b2Fixture& fixture) {
    // For example, a ray from (0, 0) along (1, 0) meets a circle of radius 1 at (5, 0). The centre
    // is 5 away, so the gap is 4 and the ray advances by 4. Now the centre is 1 away, the gap is
    // 0, and the hit is at (4, 0) with normal (-1, 0).
    std::array<b2Vec2, Shape::MAX_POINTS> corners;
    std::ranges::transform(probe.shape.Points(), corners.begin(), [](Vec2 point) { return b2Vec2(point.x, point.y); });
    b2DistanceInput input;
    input.proxyA.Set(corners.data(), probe.shape.count, 0);
    input.proxyB.Set(fixture.GetShape(), 0);
    input.transformA.SetIdentity();
    input.transformB = fixture.GetBody()->GetTransform();
    // Distances are taken between the bare points and outlines; both radii are subtracted by hand
    // below.
    input.useRadii = false;
    // The radius of the other kinds is only the solver's skin.
    const float radius = fixture.GetType() == b2Shape::e_circle ? fixture.GetShape()->m_radius : 0;

    // The normal starts against the motion, for a probe that begins inside a fixture and never
    // gets a better one. It is zero if the probe has no direction.
    Found found{&PhysicsWorld::ColliderOf(&fixture), {}, -probe.direction};
    // Its count of 0 tells b2Distance that there is no earlier result. Later advances start from
    // the last one, which makes them cheap.
    b2SimplexCache cache{};
    for (int advance = 0; advance < MAX_ADVANCES && found.distance <= probe.distance + TOUCH_TOLERANCE; ++advance) {
        input.transformA.p = {probe.direction.x * found.distance, probe.direction.y * found.distance};
        b2DistanceOutput nearest;
        b2Distance(&nearest, &cache, &input);
        // At almost no distance the division would give a useless direction, so the normal of the
        // advance before is kept.
        if (nearest.distance > TOUCH_TOLERANCE) {
            found.normal = ToVec2(nearest.pointA - nearest.pointB) / nearest.distance;
        }
        const float gap = nearest.distance - radius - probe.shape.radius;
        if (gap <= TOUCH_TOLERANCE) {
            // For a round fixture, pointB is its centre, and the point is moved out to the rim. If
            // the probe's own centre is inside, at 0.25 from the middle of a circle of radius 1,
            // the point stays at 0.25, where the probe is.
            found.point = ToVec2(nearest.pointB) + found.normal * std::min(radius, nearest.distance);
            return found;
        }
        // How much of the gap each unit of travel closes. At 0 or less the probe moves along or
        // away from a convex shape and can never meet it; a probe without direction ends here
        // after its first test.
        const float approach = -glm::dot(found.normal, probe.direction);
        if (approach <= 0) {
            break;
        }
        // With a gap of 2 and an approach of 0.5, the probe can travel 4 before it reaches the
        // plane through the nearest point. The fixture lies wholly behind that plane, so nothing
        // is jumped over.
        found.distance += gap / approach;
    }
    return std::nullopt;
}

struct Search final : b2QueryCallback {
    Search(const Probe& probe, LayerMask layers) : probe(probe), layers(layers) {}

    // Called for each fixture whose bounding box meets the searched area, which does not yet mean
    // that the shapes meet.
    bool ReportFixture(b2Fixture* fixture) override {
        if (layers.Contains(PhysicsWorld::LayerOf(fixture)) && !PhysicsWorld::IsSpeck(fixture)) {
            if (const std::optional<Found> found = Sweep(probe, *fixture)) {
                Keep(*found);
            }
        }
        // Returning false would end the search at this fixture.
        return true;
    }

    /// Of the pieces of one collider, the first that is met counts.
    void Keep(Found found) {
        found.nodeDistance = Distance(found.collider->node->Position(), probe.shape.Bounds().Center());
        const auto known = std::ranges::find(*results, found.collider, &Found::collider);
        if (known == results->end()) {
            results->push_back(found);
        } else if (found.distance < known->distance) {
            *known = found;
        }
    }

    const Probe& probe;
    LayerMask layers;
};

/// Valid until the next query.
std::span<const Found> Query(const Probe& probe, LayerMask layers) {
    const Rect start = probe.shape.Bounds();
    const Vec2 travel = probe.direction * probe.distance;
    const bool isFinite = std::ranges::all_of(probe.shape.Points(), [](Vec2 point) { return IsSimulable(point); });
    // Checked before the solver sees any number, as NaN or infinity would spoil its comparisons.
    if (!isFinite || !IsSimulable(probe.shape.radius) || !IsSimulable(travel)) {
        return {};
    }
    PhysicsWorld& world = PhysicsWorld::Instance();
    // Has to come before the search, or the solver would answer from the scene as it was at the
    // last refresh.
    world.Refresh();

    results->clear();
    // Covers the probe at both ends and all between. A box from 0 to 1 that travels 10 to the
    // right searches from 0 to 11; a slanting path takes in far more, which Sweep then rules out.
    const Rect area = start.Union({start.min + travel, start.max + travel});
    Search search(probe, layers);
    world.Solver().QueryAABB(&search, {{area.min.x, area.min.y}, {area.max.x, area.max.y}});
    std::ranges::sort(*results, {}, &Found::Rank);
    return *results;
}

Probe CircleProbe(Vec2 center, float radius, Vec2 direction = {}, float distance = 0) {
    // An unlimited distance becomes 1000 here, because infinity times a direction's 0 would be
    // NaN. A negative radius counts as 0, while a NaN radius passes through std::max and is
    // refused by Query.
    return {Shape::Circle(center, std::max(radius, 0.0f)), Normalized(direction), Clamp(distance, 0, LONGEST_CAST)};
}

Probe BoxProbe(Vec2 center, Vec2 size, float degrees) {
    // Built around the origin, so that the rotation turns the box about its own centre before it
    // is moved into place.
    Shape box = Shape::Box({}, size);
    for (Vec2& corner : std::span(box.points).first(box.count)) {
        corner = center + Rotated(corner, degrees);
    }
    // The direction and distance are left at zero, so the box is only tested where it is.
    return {box};
}

template <class Item, class Convert>
int Fill(std::span<Item> buffer, std::span<const Found> found, Convert convert) {
    // The results come sorted, so a short buffer keeps the nearest. Its items beyond the returned
    // count are left as they were.
    const std::size_t count = std::min(buffer.size(), found.size());
    std::ranges::transform(found.first(count), buffer.begin(), convert);
    return static_cast<int>(count);
}

template <class Item, class Convert>
std::vector<Item> ListOf(std::span<const Found> found, Convert convert) {
    // Made as long as the results, so that Fill leaves none out.
    std::vector<Item> items(found.size());
    Fill(std::span(items), found, convert);
    return items;
}

} // namespace

namespace Physics {

Colliders OverlapCircle(Vec2 center, float radius, LayerMask layers) {
    return ListOf<Ref<Collider>>(Query(CircleProbe(center, radius), layers), &Found::collider);
}

int OverlapCircle(Vec2 center, float radius, ColliderBuffer found, LayerMask layers) {
    return Fill(found, Query(CircleProbe(center, radius), layers), &Found::collider);
}

Colliders OverlapBox(Vec2 center, Vec2 size, float degrees, LayerMask layers) {
    return ListOf<Ref<Collider>>(Query(BoxProbe(center, size, degrees), layers), &Found::collider);
}

int OverlapBox(Vec2 center, Vec2 size, float degrees, ColliderBuffer found, LayerMask layers) {
    return Fill(found, Query(BoxProbe(center, size, degrees), layers), &Found::collider);
}

Colliders OverlapPoint(Vec2 point, LayerMask layers) {
    return OverlapCircle(point, 0, layers);
}

int OverlapPoint(Vec2 point, ColliderBuffer found, LayerMask layers) {
    return OverlapCircle(point, 0, found, layers);
}

RaycastHit Raycast(Vec2 from, Vec2 direction, float distance, LayerMask layers) {
    return CircleCast(from, 0, direction, distance, layers);
}

std::vector<RaycastHit> RaycastAll(Vec2 from, Vec2 direction, float distance, LayerMask layers) {
    return CircleCastAll(from, 0, direction, distance, layers);
}

int RaycastAll(Vec2 from, Vec2 direction, float distance, std::span<RaycastHit> hits, LayerMask layers) {
    return CircleCastAll(from, 0, direction, distance, hits, layers);
}

RaycastHit CircleCast(Vec2 from, float radius, Vec2 direction, float distance, LayerMask layers) {
    RaycastHit first;
    // A buffer of one item takes the nearest hit. Without a hit it stays untouched, and an
    // untouched RaycastHit is false.
    CircleCastAll(from, radius, direction, distance, {&first, 1}, layers);
    return first;
}

std::vector<RaycastHit> CircleCastAll(Vec2 from, float radius, Vec2 direction, float distance, LayerMask layers) {
    return ListOf<RaycastHit>(Query(CircleProbe(from, radius, direction, distance), layers), &Found::ToHit);
}

int CircleCastAll(Vec2 from, float radius, Vec2 direction, float distance, std::span<RaycastHit> hits,
                  LayerMask layers) {
    return Fill(hits, Query(CircleProbe(from, radius, direction, distance), layers), &Found::ToHit);
}

} // namespace Physics
