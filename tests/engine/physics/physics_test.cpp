/*
 * Plays small scenes of balls, boxes and an open-topped bin and judges the physics by positions,
 * query results and callbacks. The helpers build nodes with colliders and bodies, frames let them
 * move, and the outcome is compared with a height or distance worked out by hand. Where a test
 * plays one scene after another, it ends the run in between so that nothing is left to touch the
 * next. Many numbers rest on a default ball or box being one unit across.
 */
#include "engine/physics/physics.h"

#include "engine/animation/tween.h"
#include "engine/core/random.h"
#include "engine/physics/colliders.h"
#include "engine/physics/contact.h"
#include "engine/physics/hinge_joint.h"
#include "support/frames.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
/// The solver leaves a skin between what touches.
constexpr float SKIN = 0.03f;

// The position is in world space even under a parent: a capsule placed at {0, 7} below a body at
// {0, 7} sits on that body, not at height 14.
template <class Kind>
Ref<Kind> Place(Vec2 position, const AnyNode& parent = nullptr) {
    const Ref<Node> node = Node::Create("Thing", parent);
    node->SetPosition(position);
    return node->Add<Kind>();
}

Ref<Body> DropBall(Vec2 position) {
    return Place<CircleCollider>(position)->node->Add<Body>();
}

/// Its floor is at height 0.
Ref<EdgeCollider> MakeBin() {
    const auto bin = Place<EdgeCollider>({0, 0});
    bin->SetPoints({{-5.4f, 100}, {-5.4f, 0}, {5.4f, 0}, {5.4f, 100}});
    return bin;
}

std::vector<Ref<Body>> DropPile(int seed) {
    MakeBin();
    SeededRandom random(seed);
    std::vector<Ref<Body>> pile;
    for (int index = 0; index < 150; ++index) {
        // Rows of eight start at height 4.8. Index 0 has its centre at x = -4.8, so its edge at
        // -5.3 just clears the wall at -5.4. The seed only shifts balls sideways, by up to 0.2 of
        // the spacing of 1.2, which leaves room for their diameter of 1.
        const Vec2 cell(index % 8 - 4, index / 8 + 4);
        pile.push_back(DropBall(cell * 1.2f + Vec2(random.NextDouble(), 0) * 0.2f));
        pile.back()->SetGravityScale(1.5f);
        pile.back()->SetAngularDrag(0);
    }
    return pile;
}

struct Recorder : Component, ContactListener {
    void OnCollisionBegin(const Contact& contact) override { Note("begin", contact); }
    void OnCollisionEnd(const Contact& contact) override { Note("end", contact); }
    void OnTriggerBegin(const Contact& contact) override { Note("enter", contact); }
    void OnTriggerStay(const Contact&) override { ++stays; }
    void OnTriggerEnd(const Contact& contact) override { Note("leave", contact); }

    void Note(const std::string& word, const Contact& contact) {
        story += word + " ";
        // This comes last because react may destroy the node that the recorder is on; no member is
        // touched after it returns.
        if (react) {
            react(contact);
        }
    }

    std::function<void(const Contact&)> react;
    std::string story;
    int stays = 0;
};

} // namespace

TEST(Physics, APileSettlesAndSleepsAndFallsAgainWhenUndermined) {
    for (const int seed : {1, 2, 3}) {
        const auto pile = DropPile(seed);
        const auto isAsleep = [&] { return std::ranges::all_of(pile, [](auto body) { return body->IsSleeping(); }); };
        // The cap of 30 seconds ends the loop for a pile that never rests, which then fails the
        // limit of 8 instead of hanging.
        while (!isAsleep() && Time::Elapsed() < 30) {
            RunFrames();
        }
        EXPECT_LT(Time::Elapsed(), 8) << seed;
        pile.front()->node->SetActive(false);
        RunFrames(2);
        EXPECT_FALSE(isAsleep());
        FrameLoop::EndRun();
    }
}

TEST(Physics, TheSameSeedGivesTheSamePile) {
    const auto play = [](int seed) {
        const auto pile = DropPile(seed);
        RunSeconds(2);
        std::vector<Vec2> positions;
        // Positions are copied out before the run ends, because the nodes belong to it and the
        // next play starts from an empty scene.
        std::ranges::transform(pile, std::back_inserter(positions), [](auto body) { return body->node->Position(); });
        FrameLoop::EndRun();
        return positions;
    };
    EXPECT_EQ(play(7), play(7));
    EXPECT_NE(play(7), play(8));
}

TEST(Physics, QueriesSeeWritesAtOnce) {
    const Ref<Body> body = Place<Body>({0, 0});
    const std::pair<Ref<Node>, Ref<Collider>> cases[] = {{body->node, Place<BoxCollider>({0, 0}, body)},
                                                         {nullptr, Place<CircleCollider>({0, 0})}};
    for (const auto& [parent, collider] : cases) {
        const Ref<Node> node = parent ? parent : collider->node;
        // The shapes get a few frames to enter the world; after that no frame runs in this
        // iteration, so queries must see the writes by themselves.
        RunFrames(3);
        node->SetPosition({20, 0});
        EXPECT_THAT(Physics::OverlapPoint({20.4f, 0}), ElementsAre(collider));
        EXPECT_THAT(Physics::OverlapPoint({20.6f, 0}), IsEmpty());
        node->SetLocalScale(2);
        EXPECT_THAT(Physics::OverlapPoint({20.9f, 0}), ElementsAre(collider));
        collider->SetOffset({3, 0});
        node->SetRotation(90);
        collider->node->SetLayer(5);
        // The offset of 3 is doubled by the scale to 6 and turned from right to up, which puts the
        // centre at {20, 6}.
        EXPECT_THAT(Physics::OverlapPoint({20, 6}, LayerMask::OfIndex(5)), ElementsAre(collider));
        EXPECT_THAT(Physics::OverlapPoint({20, 6}, LayerMask::OfIndex(0)), IsEmpty());
        node->SetActive(false);
        EXPECT_THAT(Physics::OverlapPoint({20, 6}), IsEmpty());
    }
}

TEST(Physics, AColliderThatComesLaterFollowsItsNodeAndOneThatWentIsForgotten) {
    const Ref<Body> body = Place<Body>({0, 0});
    const Ref<Collider> first = Place<CircleCollider>({0, 0}, body);
    const Ref<Node> node = first->node;
    RunFrames(2);
    DestroyComponentImmediate(first);
    const Ref<BoxCollider> second = node->Add<BoxCollider>();
    RunFrames(2);
    node->SetPosition({20, 0});
    EXPECT_THAT(Physics::OverlapPoint({20.4f, 0}), ElementsAre(second));
    EXPECT_THAT(Physics::OverlapPoint({0, 0}), IsEmpty());
}

TEST(Physics, QueriesTestExactShapes) {
    Place<PolygonCollider>({0, 0})->SetPoints({{0, 0}, {0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 3}, {3, 3}, {3, 0}});
    Place<CapsuleCollider>({10, 0})->SetSize({4, 2});
    // The polygon is a U with a notch between x = 1 and 2 above y = 1, where {1.5, 2} lies. The
    // capsule's right cap has radius 1 around {11, 0}: {11.9, 0.9} is about 1.27 away and misses,
    // although the bounding box holds it.
    const std::pair<Vec2, std::size_t> cases[] = {{{0.5f, 2.5f}, 1}, {{1.5f, 2}, 0},  {{1.5f, 0.5f}, 1},
                                                  {{2.9f, 2.9f}, 1}, {{11.9f, 0}, 1}, {{11, 0.95f}, 1},
                                                  {{11.9f, 0.9f}, 0}};
    for (const auto& [point, count] : cases) {
        EXPECT_EQ(Physics::OverlapPoint(point).size(), count) << point.x << " " << point.y;
    }
    EXPECT_THAT(Physics::OverlapCircle({1.5f, 2}, 0.45f), IsEmpty());
    EXPECT_THAT(Physics::OverlapBox({1.5f, 2}, {1.8f, 0.8f}, 90), IsEmpty());
    EXPECT_EQ(Physics::OverlapBox({1.5f, 2}, {1.8f, 0.8f}, 0).size(), 1u);
}

TEST(Physics, CastsAnswerNearestFirstAndCountTheStart) {
    const auto far = Place<BoxCollider>({6, 0.9f});
    const auto near = Place<CircleCollider>({3, 0});
    const auto around = Place<CircleCollider>({0, 0});
    MakeBin()->node->SetPosition({0, -4});

    std::array<RaycastHit, 2> hits;
    // Four colliders lie in the path but the array holds two, so the nearest must be kept. The
    // direction's length does not count: the distance is 3 less the two radii of 0.5, not half of
    // that.
    ASSERT_EQ(Physics::CircleCastAll({0, 0}, 0.5f, {2, 0}, 50, hits), 2);
    EXPECT_EQ(hits[0].collider, around);
    EXPECT_EQ(hits[1].collider, near);
    EXPECT_NEAR(hits[1].distance, 2, 1e-3f);
    EXPECT_NEAR(Distance(hits[1].point, {2.5f, 0}), 0, 1e-3f);
    // The box's lower side is at 0.4, within reach of this circle but not of the ray below, which
    // meets both circles and the bin's wall.
    EXPECT_EQ(Physics::CircleCastAll({0, 0}, 0.5f, {1, 0}).back().collider, far);
    EXPECT_EQ(Physics::RaycastAll({0, 0}, {1, 0}).size(), 3u);
    EXPECT_EQ(Physics::CircleCastAll({0, 0}, 2.6f, {0, 0}, 100).size(), 2u);
    EXPECT_EQ(Physics::Raycast({3, 0}, {0, 0}, 0).collider, near);
    EXPECT_NEAR(Physics::Raycast({1, -1}, {0, -1}).distance, 3, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({1, -1}, {0, -1}, 2.9f));
}

TEST(Physics, ListenersHearEachTouchOnce) {
    MakeBin();
    Place<BoxCollider>({0, 4})->SetTrigger(true);
    const Ref<Body> body = Place<Body>({0, 7});
    Place<CapsuleCollider>({0, 7}, body)->SetSize({2, 1});
    // The collider is on a child node, so its callbacks have to reach the node of the body it
    // belongs to.
    const Ref<Recorder> recorder = body->node->Add<Recorder>();
    RunSeconds(2);
    EXPECT_NEAR(body->node->Position().y, 0.5f, SKIN);
    body->AddImpulse({0, 5});
    RunSeconds(0.2f);
    EXPECT_EQ(recorder->story, "enter leave begin end ");
    EXPECT_GT(recorder->stays, 3);
}

TEST(Physics, AContactCallbackMayRemoveAnything) {
    const std::function<void(const Contact&)> removals[] = {
        [](const Contact& contact) { DestroyImmediate(contact.own); },
        [](const Contact& contact) { DestroyImmediate(contact.other); },
        [](const Contact& contact) { DestroyComponentImmediate(contact.own->AttachedBody()); },
        [](const Contact& contact) { contact.own->node->SetActive(false); },
        [](const Contact& contact) { contact.other->SetEnabled(false); }};
    for (const auto& remove : removals) {
        int calls = 0;
        MakeBin()->node->Add<Recorder>();
        // The first two balls overlap by 0.01 and touch each other from the start; the third has
        // only the floor to meet.
        for (const float x : {0.0f, 0.99f, 3.0f}) {
            DropBall({x, 1})->node->Add<Recorder>()->react = [&](const Contact& contact) {
                ++calls;
                remove(contact);
                Physics::OverlapCircle({0, 0}, 5);
            };
        }
        RunSeconds(1);
        EXPECT_GT(calls, 0);
        // The callbacks hold calls by reference, so the run has to end before it goes out of
        // scope.
        FrameLoop::EndRun();
    }
}

TEST(Physics, BadNumbersAndEmptyShapesNeverReachTheSolver) {
    MakeBin();
    const Ref<Body> ball = DropBall({0, 0.5f});
    EXPECT_THROW(ball->SetVelocity({NOT_A_NUMBER, 0}), std::invalid_argument);
    EXPECT_THROW(ball->AddImpulse({0, Physics::UNLIMITED}), std::invalid_argument);
    EXPECT_THROW(ball->node->Get<CircleCollider>()->SetRadius(NOT_A_NUMBER), std::invalid_argument);
    EXPECT_THAT(Physics::OverlapCircle({NOT_A_NUMBER, 0}, 1), IsEmpty());
    // Unlike the setters above, this must not throw; the ball is expected back at {0, 0.5} once
    // the simulation has run.
    ball->node->SetPosition({NOT_A_NUMBER, 0});

    Place<BoxCollider>({3, 5}, Place<Body>({3, 5}))->SetSize({0, 1});
    Place<PolygonCollider>({3, 5})->SetPoints({{-1, 0}, {0, 0}, {1, 0}});
    Place<EdgeCollider>({3, 5})->SetPoints({{0, 0}, {0, 0}});
    Place<CapsuleCollider>({3, 5})->node->SetLocalScale(NOT_A_NUMBER);
    EXPECT_THAT(Physics::OverlapCircle({3, 5}, 1), IsEmpty());
    RunSeconds(1);
    EXPECT_NEAR(Distance(ball->node->Position(), {0, 0.5f}), 0, SKIN);
}

TEST(Physics, ABodyStaysOnTheFloorWhileItsScaleGoesThroughZero) {
    MakeBin();
    const Ref<Body> ball = DropBall({0, 0.5f});
    Tween::Scale(ball, 0, 0.2f);
    RunSeconds(1);
    // A negative scale counts by its size, so a radius of 0.5 becomes 1, the resting height below.
    // Until now the ball was without extent and still must not have sunk.
    Tween::Scale(ball, -2, 0.2f);
    RunSeconds(2);
    EXPECT_NEAR(ball->node->Position().y, 1, SKIN);
}

TEST(Physics, OnlyIgnoredBodiesPassAnEdgeHoweverFast) {
    const auto bin = MakeBin();
    const Ref<Body> fast = DropBall({0, 3});
    const Ref<Body> ignored = DropBall({2, 3});
    const Ref<Body> ghost = DropBall({4, 3});
    // In a sixtieth of a second this is 5 units sideways and over 8 down, from height 3, so the
    // ball could skip the floor between two positions.
    fast->SetVelocity({-300, -500});
    Physics::IgnoreCollision(bin, ignored->node->Get<Collider>());
    Physics::IgnoreLayerCollision(0, 9);
    ghost->node->SetLayer(9);
    RunSeconds(2);
    EXPECT_TRUE(bin->Bounds().Contains(fast->node->Position()));
    EXPECT_LT(ignored->node->Position().y, -1);
    EXPECT_LT(ghost->node->Position().y, -1);

    // Back from a pool, it has forgotten its speed and what it ignored.
    ignored->node->SetActive(false);
    ignored->node->SetParent(Node::Create("Pool"));
    ignored->node->SetActive(true);
    ignored->node->SetPosition({0, 30});
    EXPECT_EQ(ignored->Velocity(), Vec2(0));
    RunSeconds(4);
    EXPECT_GT(ignored->node->Position().y, 0);
}

TEST(Physics, ASleeperFallsWhenItsFloorIsMovedAway) {
    const auto floor = Place<BoxCollider>({0, 0});
    const Ref<Body> ball = DropBall({0, 1});
    RunSeconds(2);
    ASSERT_TRUE(ball->IsSleeping());
    floor->node->SetPosition({0, -5});
    RunSeconds(2);
    EXPECT_NEAR(ball->node->Position().y, -4, SKIN);
}

TEST(Physics, ABallThatIsAboutToSleepStillRollsOffASlope) {
    // Trying each frame count from 15 to 59 covers moments around falling asleep. The slope drops
    // 1 in 10 to the left, where the stopper holds the ball at first.
    for (int frames = 15; frames < 60; ++frames) {
        MakeBin()->SetPoints({{-20, -2}, {20, 2}});
        const auto stopper = Place<BoxCollider>({-1, 0.5f});
        const Ref<Body> ball = DropBall({0, 0.51f});
        RunFrames(frames);
        stopper->SetEnabled(false);
        RunSeconds(2);
        EXPECT_LT(ball->node->Position().x, -1) << frames;
        FrameLoop::EndRun();
    }
}

TEST(Physics, AHingeHoldsAndItsMotorTurnsClockwiseUpToTheLimit) {
    const Ref<Body> wheel = DropBall({0, 0});
    const Ref<HingeJoint> hinge = wheel->node->Add<HingeJoint>();
    hinge->SetMotor(10, 10000);
    hinge->SetUseMotor(true);
    hinge->SetLimits(0, 25);
    hinge->SetUseLimits(true);
    wheel->node->SetPosition({2, 3});
    RunSeconds(1);
    // The motor's speed is in degrees per second, clockwise, while rotation counts the other way.
    // Three seconds would give -30, but the limit stops the wheel at -25.
    EXPECT_NEAR(wheel->node->Rotation(), -10, 1);
    RunSeconds(2);
    EXPECT_NEAR(wheel->node->Rotation(), -25, 3);
    EXPECT_NEAR(Distance(wheel->node->Position(), {2, 3}), 0, SKIN);
}
