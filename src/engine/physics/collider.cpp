/*
 * Turns a collider's outline into Box2D fixtures on a host: the native body of the nearest enabled
 * `Body` above, or a static one of its own. Changes mark the collider stale and queue it once with
 * the world. `Refresh` then chooses the host, places it if it is the collider's own, and calls
 * `Build` when the shape or its place on the host has changed. Fixtures are reshaped where
 * possible and replaced otherwise. Whatever touches the collider is woken around such changes,
 * because sleeping bodies would not notice them.
 */
#include "engine/physics/collider.h"

#include "engine/core/fields.h"
#include "engine/physics/numbers.h"
#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

namespace {

// Given to a dynamic body's collider that has no usable shape left.
constexpr float SPECK_RADIUS = 0.02f;
/// A body's own motion leaves this much rounding noise in where its colliders seem to lie on it.
constexpr float PLACEMENT_TOLERANCE = 5e-4f;

bool IsNear(const Affine& first, const Affine& second) {
    return Distance(first.xAxis, second.xAxis) < PLACEMENT_TOLERANCE &&
           Distance(first.yAxis, second.yAxis) < PLACEMENT_TOLERANCE &&
           Distance(first.origin, second.origin) < PLACEMENT_TOLERANCE;
}

/// From a node's space to that of a body, which has a position and a rotation but no scale.
Affine PlacementOn(const Node& frame, const Node& node) {
    if (&frame == &node) {
        // On the body's own node just the scale remains; leaving out position and rotation avoids
        // the rounding of undoing them.
        return Affine::From({}, 0, node.WorldScale());
    }
    // Applied from right to left: into the world, back by the body's position, back by its
    // rotation. For a body at (5, 0) turned by 90 degrees, a node at (5, 2) lands on (2, 0).
    return Affine::From({}, -frame.Rotation(), Vec2(1)) * Affine{.origin = -frame.Position()} * node.LocalToWorld();
}

b2Shape::Type TypeOf(const Shape& shape) {
    return shape.count == 1 ? b2Shape::e_circle : shape.count == 2 ? b2Shape::e_edge : b2Shape::e_polygon;
}

/// Fills the polygon directly: its own setter would weld the corners again, by rules on which it may abort.
void CopyPolygon(const Shape& shape, b2PolygonShape& polygon) {
    Vec2 center;
    polygon.m_count = shape.count;
    for (int index = 0; index < shape.count; ++index) {
        const Vec2 corner = shape.points[index];
        const Vec2 side = Normalized(shape.points[(index + 1) % shape.count] - corner);
        polygon.m_vertices[index] = {corner.x, corner.y};
        // Points outwards for counterclockwise corners: a bottom side running along (1, 0) gets
        // (0, -1).
        polygon.m_normals[index] = {side.y, -side.x};
        center += corner / static_cast<float>(shape.count);
    }
    polygon.m_centroid = {center.x, center.y};
}

void CopyShape(const Shape& shape, b2Shape& native) {
    const b2Vec2 first(shape.points[0].x, shape.points[0].y);
    if (native.GetType() == b2Shape::e_circle) {
        static_cast<b2CircleShape&>(native).m_p = first;
        native.m_radius = shape.radius;
    } else if (native.GetType() == b2Shape::e_edge) {
        static_cast<b2EdgeShape&>(native).SetTwoSided(first, {shape.points[1].x, shape.points[1].y});
    } else {
        CopyPolygon(shape, static_cast<b2PolygonShape&>(native));
    }
}

b2Fixture* CreateFixture(b2Body& host, const Shape& shape, b2FixtureDef definition) {
    b2CircleShape circle;
    b2EdgeShape edge;
    b2PolygonShape polygon;
    // One point picks the circle, two the edge, and three or more the polygon.
    b2Shape& native = *std::array<b2Shape*, 3>{&circle, &edge, &polygon}[std::min(shape.count, 3) - 1];
    CopyShape(shape, native);
    definition.shape = &native;
    // Box2D copies the shape, so the local ones may go out of scope.
    return host.CreateFixture(&definition);
}

struct Waker final : b2QueryCallback {
    bool ReportFixture(b2Fixture* fixture) override {
        fixture->GetBody()->SetAwake(true);
        // Goes on to the next fixture; false would end the query.
        return true;
    }
};

} // namespace

void Collider::Describe(Fields& fields) {
    fields("offset", offset);
    fields("isTrigger", isTrigger);
    fields("material", material);
}

void Collider::SetOffset(Vec2 value) {
    offset = Simulable(value);
    Reshape();
}

void Collider::SetTrigger(bool value) {
    if (std::exchange(isTrigger, value) != value) {
        // `Build` does not compare the trigger flag when it looks for fixtures to keep, so old
        // ones would stay as they were.
        RemoveFixtures();
        Reshape();
    }
}

void Collider::SetMaterial(const PhysicsMaterial& value) {
    material = {Simulable(value.friction), Simulable(value.bounciness)};
    Reshape();
}

Ref<Body> Collider::AttachedBody() const {
    // Starts at the collider's own node. A disabled body is passed over in favour of one further
    // up.
    for (const Node* above = node.Get(); above; above = above->ParentPointer()) {
        if (const Ref<Body> found = above->Get<Body>(); found && found->IsEnabled()) {
            return found;
        }
    }
    return nullptr;
}

Rect Collider::Bounds() const {
    std::vector<Shape>& shapes = PhysicsWorld::Instance().shapeBuffer;
    const Affine toWorld = FromOutline(node->LocalToWorld());
    shapes.clear();
    AddShapes(toWorld, shapes);
    // Without shapes the bounds shrink to a point.
    Rect bounds = shapes.empty() ? Rect{toWorld.origin, toWorld.origin} : shapes.front().Bounds();
    for (const Shape& shape : shapes) {
        bounds = bounds.Union(shape.Bounds());
    }
    return bounds;
}

void Collider::OnEnable() {
    WatchTransform();
    Reshape();
}

void Collider::OnDisable() {
    Detach();
    // Disabling just the component keeps its ignored pairs; they end when the node itself goes
    // inactive.
    if (!node->IsActiveInHierarchy()) {
        ForgetIgnored();
    }
}

void Collider::OnTransformChanged() {
    // One below a body that the simulation moves is checked again too, although it rides along: its node stays stale
    // until it is read, and a change to it in the meantime, as by a tween, would tell no one.
    const Body* moved = PhysicsWorld::Instance().showing;
    if (!moved || moved->node != node) {
        MarkStale();
    }
}

void Collider::Reshape() {
    isShapeStale = true;
    MarkStale();
}

void Collider::MarkStale() {
    // An inactive collider is not queued; `OnEnable` marks it when it returns.
    if (IsActiveAndEnabled() && !std::exchange(isStale, true)) {
        PhysicsWorld::Instance().staleColliders.emplace_back(this);
    }
}

void Collider::Refresh() {
    isStale = false;
    if (!IsActiveAndEnabled()) {
        return;
    }
    // Reading the transform asks to be told of its next change.
    if (!IsSimulable(node->Position()) || !IsSimulable(node->Rotation())) {
        Log::Error("{} is nowhere, and stays where it was", DebugName());
        // `isShapeStale` is left as it is, so a pending reshape happens once the node has a usable
        // position again.
        return;
    }
    // The host comes first, because the placement below is measured from it.
    ChooseHost();
    if (!body) {
        PlaceOwnHost();
    }
    if (std::exchange(layer, node->Layer()) != node->Layer()) {
        Refilter();
    }
    // Relative to the body, so a collider that merely rides along keeps its placement and is not
    // rebuilt.
    const Affine wanted = PlacementOn(body ? *body->node : *node, *node);
    if (std::exchange(isShapeStale, false) || !IsNear(placement, wanted)) {
        placement = wanted;
        Build();
    }
}

void Collider::ChooseHost() {
    Ref<Body> wanted = AttachedBody();
    // An enabled body may not have its native one yet; its `OnEnable` marks the colliders stale
    // again, and they move over then.
    if (wanted && !wanted->native) {
        wanted = nullptr;
    }
    if (host && wanted == body) {
        return;
    }
    Detach();
    body = wanted;
    if (body) {
        body->colliders.push_back(this);
    }
    // The default definition is a static body.
    const b2BodyDef standing;
    host = body ? body->native : PhysicsWorld::Instance().Solver().CreateBody(&standing);
    // The new host has no fixtures yet, even if the shape is the same.
    isShapeStale = true;
    searchedComponents = 0;
}

void Collider::PlaceOwnHost() {
    const b2Vec2 position(node->Position().x, node->Position().y);
    const float radians = node->Rotation() * DEG_TO_RAD;
    // A static body that is moved wakes nothing by itself, so neighbours are woken at the old
    // place and at the new one.
    if (position != host->GetPosition() || radians != host->GetAngle()) {
        WakeNeighbours();
        host->SetTransform(position, radians);
        WakeNeighbours();
    }
}

void Collider::Build() {
    std::vector<Shape>& shapes = PhysicsWorld::Instance().shapeBuffer;
    shapes.clear();
    AddShapes(FromOutline(placement), shapes);
    // What is not sound would reach Box2D unchecked, since `CopyPolygon` goes round its setter.
    std::erase_if(shapes, [](const Shape& shape) { return !shape.IsSound(); });
    isSpeck = shapes.empty() && host->GetType() == b2_dynamicBody;
    if (isSpeck) {
        shapes.push_back(Shape::Circle({}, SPECK_RADIUS));
    }

    // The collider's own material wins, then that of its body, then the default.
    const PhysicsMaterial surface = material.value_or(body ? body->Material() : PhysicsMaterial());
    b2FixtureDef definition;
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    definition.isSensor = isTrigger;
    definition.friction = std::max(0.0f, surface.friction);
    definition.restitution = surface.bounciness;

    // Reshaping the fixtures that there are keeps their contacts, so a piece that grows rests and reports as before.
    const auto fits = [&](const Shape& shape, const b2Fixture* fixture) {
        return TypeOf(shape) == fixture->GetType() && fixture->GetFriction() == definition.friction &&
               fixture->GetRestitution() == definition.restitution;
    };
    // The counts have to match too: one fixture for two shapes means building anew.
    if (std::ranges::equal(shapes, fixtures, fits)) {
        WakeNeighbours();
        for (std::size_t index = 0; index < shapes.size(); ++index) {
            CopyShape(shapes[index], *fixtures[index]->GetShape());
        }
        // Setting the same transform makes Box2D refit the fixtures' boxes to the new shapes;
        // otherwise it would look for contacts by the old ones.
        host->SetTransform(host->GetPosition(), host->GetAngle());
    } else {
        RemoveFixtures();
        for (const Shape& shape : shapes) {
            fixtures.push_back(CreateFixture(*host, shape, definition));
        }
    }
    WakeNeighbours();
    if (body) {
        body->MarkMassStale();
    }
}

void Collider::WakeNeighbours() {
    // Box2D keeps no boxes for the fixtures of a disabled body, and the query below reads them.
    if (!host || !host->IsEnabled()) {
        return;
    }
    for (b2ContactEdge* edge = host->GetContactList(); edge; edge = edge->next) {
        PhysicsWorld::Disturb(PhysicsWorld::ColliderOf(edge->contact->GetFixtureA()));
        PhysicsWorld::Disturb(PhysicsWorld::ColliderOf(edge->contact->GetFixtureB()));
    }
    // A body that is awake wakes what it touches; a static one never is.
    if (host->GetType() != b2_staticBody) {
        host->SetAwake(true);
        return;
    }
    // Contacts alone miss what lies within reach without having one yet, as after a move, so the
    // boxes are searched too.
    Waker waker;
    for (const b2Fixture* fixture : fixtures) {
        host->GetWorld()->QueryAABB(&waker, fixture->GetAABB(0));
    }
}

void Collider::Refilter() {
    for (b2Fixture* fixture : fixtures) {
        fixture->Refilter();
    }
    // A body resting on this one may no longer collide with it, and has to wake to fall.
    WakeNeighbours();
}

void Collider::RemoveFixtures() {
    if (fixtures.empty()) {
        return;
    }
    for (b2Fixture* fixture : fixtures) {
        host->DestroyFixture(fixture);
    }
    fixtures.clear();
    if (body) {
        // A solid shape that goes takes its share of the mass and of the centre with it.
        body->MarkMassStale();
    }
}

void Collider::Detach() {
    // Needs `host` and `body`, so it runs before they are cleared.
    RemoveFixtures();
    if (body) {
        std::erase(body->colliders, this);
    } else if (host) {
        // A host without a `Body` was made by `ChooseHost` for this collider, which therefore
        // destroys it. A body's native one is left alone.
        host->GetWorld()->DestroyBody(host);
    }
    host = nullptr;
    body = nullptr;
}

void Collider::ForgetIgnored() {
    // The list is taken out first, so the loop does not depend on what `IgnoreCollision` does to
    // it. Colliders that are gone by now are skipped.
    for (const Ref<Collider>& other : std::exchange(ignored, {})) {
        if (other) {
            PhysicsWorld::IgnoreCollision(*this, *other, false);
        }
    }
}
