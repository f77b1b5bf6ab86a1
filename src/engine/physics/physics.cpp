/*
 * Passes the global physics settings on to the one PhysicsWorld, whose solver holds the gravity
 * itself.
 */
#include "engine/physics/physics.h"

#include "engine/physics/numbers.h"
#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

Vec2 Physics::Gravity() {
    return ToVec2(PhysicsWorld::Instance().Solver().GetGravity());
}

void Physics::SetGravity(Vec2 gravity) {
    PhysicsWorld::Instance().Solver().SetGravity({Simulable(gravity.x), Simulable(gravity.y)});
    // Sleeping bodies are not moved by the solver, so they would ignore the new gravity until
    // something touched them.
    PhysicsWorld::Instance().WakeAll();
}

bool Physics::LayersCollide(int first, int second) {
    return PhysicsWorld::Instance().LayersCollide(first, second);
}

void Physics::IgnoreLayerCollision(int first, int second, bool ignore) {
    PhysicsWorld::Instance().IgnoreLayerCollision(first, second, ignore);
}

void Physics::IgnoreCollision(const Ref<Collider>& first, const Ref<Collider>& second, bool ignore) {
    // Both references must name a living collider, as they are dereferenced here.
    PhysicsWorld::IgnoreCollision(*first, *second, ignore);
}
