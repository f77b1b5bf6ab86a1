/*
 * Builds a heap of equal circles in an open bin directly on Box2D, and counts what a solver holds.
 * The constructor makes the bin, stacks the circles in loose rows and runs the first steps itself.
 * From then on `Step` advances the pile by a fixed time, and `CensusOf` walks the solver's body
 * and contact lists.
 */
#include "engine/physics/bare_pile.h"

#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

namespace {

constexpr float STEP_SECONDS = 1.0f / 60;

} // namespace

Physics::SolverCensus Physics::CensusOf(const b2World& solver) {
    SolverCensus census;
    for (const b2Body* body = solver.GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() == b2_dynamicBody) {
            ++census.bodies;
            census.awake += body->IsAwake() ? 1 : 0;
        }
    }
    for (const b2Contact* contact = solver.GetContactList(); contact; contact = contact->GetNext()) {
        census.contacts += contact->IsTouching() ? 1 : 0;
    }
    return census;
}

Physics::BarePile::BarePile(int circleCount) {
    constexpr int SETTLING_STEPS = 180;
    constexpr float WALL_HEIGHT = 1000;
    constexpr float SPACING = 1.05f;
    constexpr float ROW_SHIFT = 0.3f;
    // Ten abreast for a level's 150; a larger pile keeps those proportions.
    const int columns = std::max(1, static_cast<int>(std::lround(std::sqrt(circleCount * 2.0 / 3))));
    // Ten columns give 10.8: room for the row and for the shift of every other one.
    const float width = static_cast<float>(columns) * SPACING + ROW_SHIFT;

    solver = std::make_unique<b2World>(b2Vec2(Gravity().x, Gravity().y));
    // Without this, settled circles would drop out of the work that a step does.
    solver->SetAllowSleeping(false);
    b2BodyDef definition;
    b2Body* const bin = solver->CreateBody(&definition);
    // Down the left wall, along the floor and up the right one; the top stays open.
    const std::array<b2Vec2, 4> corners{{{0, WALL_HEIGHT}, {0, 0}, {width, 0}, {width, WALL_HEIGHT}}};
    for (std::size_t index = 1; index < corners.size(); ++index) {
        b2EdgeShape wall;
        wall.SetTwoSided(corners[index - 1], corners[index]);
        bin->CreateFixture(&wall, 0);
    }

    b2CircleShape circle;
    circle.m_radius = 0.5f;
    definition.type = b2_dynamicBody;
    for (int index = 0; index < circleCount; ++index) {
        const int row = index / columns;
        const Vec2 cell = (Vec2(index % columns, row) + 0.5f) * SPACING;
        // With ten columns, circle 13 is in row 1, column 3, and starts at (3.975, 1.575). The
        // spacing exceeds the diameter of 1, so circles start apart.
        definition.position = {cell.x + (row % 2 == 0 ? 0 : ROW_SHIFT), cell.y};
        solver->CreateBody(&definition)->CreateFixture(&circle, 1);
    }
    for (int step = 0; step < SETTLING_STEPS; ++step) {
        Step();
    }
}

// Defined here, where `b2World` is a complete type, as `unique_ptr` needs to delete it.
Physics::BarePile::~BarePile() = default;

void Physics::BarePile::Step() {
    solver->Step(STEP_SECONDS, PhysicsWorld::VELOCITY_ITERATIONS, PhysicsWorld::POSITION_ITERATIONS);
}
