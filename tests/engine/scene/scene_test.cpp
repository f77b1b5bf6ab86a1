/*
 * Runs small node trees through hooks, unloading, reparenting and transform changes, and compares
 * the outcome with notes or with numbers worked out by hand. Hook tests hang a `Witness` on each
 * node, which writes into one string shared with the fixture; a test acts, runs frames, then takes
 * the notes and so empties them for the next step. The geometry tests run no frames: what they
 * read must be right straight after the call that changed it. The last test compares a tree that
 * was read before a change with one built afresh.
 */
#include "engine/scene/scene.h"

#include "support/frames.h"

#include <gmock/gmock.h>

namespace {

/// Notes its hooks, and destroys its node inside the one that `fatalHook` names.
struct Witness : Component {
    // The hook is noted before the node is destroyed, so the notes keep the order in which hooks
    // began. After `DestroyImmediate` the code still reads `name` and `notes` through `this`, so
    // the component must outlive its own node until the hook returns; ".still" in the notes shows
    // that it got there. For "destroy" the call comes from inside `OnDestroy`, and must not run
    // that hook again, or this would recurse without end.
    void Note(const std::string& hook) {
        *notes += name + "." + hook + " ";
        if (hook == fatalHook) {
            DestroyImmediate(node);
            *notes += name + ".still ";
        }
    }

    void Awake() override { Note("wake"); }
    void OnEnable() override { Note("on"); }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void OnDisable() override { Note("off"); }
    void OnDestroy() override { Note("destroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { Note("quit"); }

    // Shared with the fixture, so what was noted can be read after the witness is gone.
    std::shared_ptr<std::string> notes;
    std::string name;
    std::string fatalHook;
};

class SceneTest : public testing::Test {
protected:
    // Gives a node that has had no hook yet. The witness gets its fields before `Attach`, since a
    // hook that ran without `notes` would write through a null pointer.
    Ref<Node> Dormant(const std::string& name, Ref<Node> parent = nullptr, const std::string& fatalHook = "") {
        const auto node = Node::Create(name, parent);
        const auto witness = std::make_shared<Witness>();
        witness->notes = notes;
        witness->name = name;
        witness->fatalHook = fatalHook;
        node->Attach(witness);
        return node;
    }
    // Empties the string in place rather than replacing the pointer, as the witnesses hold the
    // same one.
    std::string TakeNotes() { return std::exchange(*notes, ""); }

    std::shared_ptr<std::string> notes = std::make_shared<std::string>();
};

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

TEST_F(SceneTest, HooksComeInOrder) {
    const auto root = Dormant("a");
    const auto sleeper = Dormant("b", root);
    sleeper->SetActive(false);
    // The returned reference is dropped: the tree keeps "c" alive.
    Dormant("c", root);
    root->Wake();
    RunFrames();
    // Each node is woken and switched on before the next one wakes, but both start before either
    // updates. "b" is inactive and hears nothing.
    EXPECT_EQ(TakeNotes(), "a.wake a.on c.wake c.on a.start c.start a.update c.update ");

    // "b" wakes only now, at its first activation, and inside the call. Its start has to wait for
    // a frame, and by then the root is off, so neither start nor update is noted.
    sleeper->SetActive(true);
    root->SetActive(false);
    RunFrames();
    EXPECT_EQ(TakeNotes(), "b.wake b.on a.off b.off c.off ");

    // Leaving the inactive root makes "b" active again, hence a second "on" without a second
    // "wake".
    sleeper->SetParent(nullptr);
    FrameLoop::Quit();
    // `Destroy` waits, unlike `DestroyImmediate`: the reference still holds on the next line, and
    // "b" gets its late start and one update before "off" and "destroy".
    Destroy(sleeper);
    EXPECT_TRUE(sleeper);
    RunFrames();
    EXPECT_EQ(TakeNotes(), "b.on b.pause b.quit b.start b.update b.off b.destroy ");
}

TEST_F(SceneTest, AnObjectMayDestroyItselfInAnyHook) {
    for (const std::string hook : {"wake", "on", "start", "update", "pause", "off", "destroy"}) {
        const auto node = Dormant("a", nullptr, hook);
        // A child makes the destruction cover more than one node. Its name must not end in "a", or
        // "child.destroy" could pass for "a.destroy" in the check below.
        Dormant("child", node);
        node->Wake();
        RunFrames();
        // Needed for the round in which "pause" is the fatal hook.
        FrameLoop::SetPaused(true);
        FrameLoop::SetPaused(false);
        // Brings on "off" and "destroy" for the rounds that wait for them. In the earlier rounds
        // the node is dead by now, and destroying it once more must do no harm.
        DestroyImmediate(node);
        RunFrames();
        EXPECT_FALSE(node) << hook;
        EXPECT_THAT(TakeNotes(), testing::AllOf(testing::HasSubstr("a.still"), testing::HasSubstr("a.destroy")))
            << hook;
    }
}

TEST_F(SceneTest, AnUnloadKillsReferencesButNotPersistentNodes) {
    // Level, Child and Manager form a chain, so the persistent node sits below two that the unload
    // takes away.
    const auto child = Node::Create("Child", Node::Create("Level"));
    const auto manager = Node::Create("Manager", child);
    manager->MakePersistent();
    Scene::Unload();

    EXPECT_TRUE(manager);
    EXPECT_FALSE(child);
    EXPECT_THROW(child->Name(), DeadReference);
    // A reference that never pointed at anything throws the same error as one whose node has died.
    EXPECT_THROW(Ref<Node>()->Name(), DeadReference);
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPositionAlsoAtScaleZero) {
    const auto parent = Node::Create("Parent");
    parent->SetPosition({3, 1});
    parent->SetRotation(90);
    parent->SetLocalScale(2);
    const auto piece = Node::Create("Piece");
    piece->SetPosition({5, 5});
    piece->SetLocalScale(0);
    // The piece is (2, 4) away from the parent. Turned back by 90 degrees that is (4, -2), and
    // halved for the scale it is a local position of (2, -1). The local rotation becomes -90, so
    // that the world rotation stays 0.
    piece->SetParent(parent);
    ExpectNear(piece->Position(), {5, 5});
    EXPECT_NEAR(piece->Rotation(), 0, 1e-3);

    const auto badge = Node::Create("Badge");
    badge->SetPosition({7, 9});
    // At scale zero no local position can lead to (7, 9), so the badge is placed as if the piece's
    // own scale were 1. With the parent's 2 still counted, the offset (2, 4) becomes (1, 2), and
    // the badge is in place once the scale is set to 1.
    badge->SetParent(piece);
    piece->SetLocalScale(1);
    ExpectNear(badge->Position(), {7, 9});
}

TEST_F(SceneTest, AWorldTurnFollowsEveryChangeAbove) {
    const auto root = Node::Create("Root");
    const auto arm = Node::Create("Arm", root);
    const auto hand = Node::Create("Hand", arm);
    arm->SetLocalRotation(30);
    hand->SetLocalRotation(15);
    EXPECT_FLOAT_EQ(hand->Rotation(), 45);
    root->SetLocalRotation(10);
    EXPECT_FLOAT_EQ(hand->Rotation(), 55);
    // A mirror above turns the ones below the other way.
    root->SetLocalScale({-1, 1});
    // The root's own 10 still counts forwards, but the 30 and 15 below the mirror count backwards:
    // 10 - 45 = -35.
    EXPECT_FLOAT_EQ(hand->Rotation(), -35);
    hand->SetRotation(0);
    // Solved through the mirror: 10 - (30 + local) = 0 gives -20.
    EXPECT_FLOAT_EQ(hand->LocalRotation(), -20);
    hand->SetParent(root);
    EXPECT_NEAR(hand->Rotation(), 0, 1e-4);
}

TEST_F(SceneTest, AnchorsFollowTheParentsRectangle) {
    const auto screen = Node::Create("Screen");
    screen->SetSize({100, 200});
    const auto bar = Node::Create("Bar", screen);
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetOffsets({10, -30}, {-10, 0});
    screen->SetSize({300, 400});
    // With its pivot in the middle, the screen now spans (-150, -200) to (150, 200). Both anchors
    // lie on the top edge, so the bar runs from -150 + 10 to 150 - 10 across, and from 200 - 30 to
    // 200 upwards.
    ExpectNear(bar->WorldRect().min, {-140, 170});
    ExpectNear(bar->WorldRect().max, {140, 200});
}

/// A hand on an arm that stretches across its root's rectangle, each turned, moved and scaled.
std::array<Ref<Node>, 3> MakeArm() {
    const auto root = Node::Create("Root");
    root->SetSize({100, 60});
    root->SetLocalPosition({1, 2});
    const auto arm = Node::Create("Arm", root);
    arm->SetAnchors({0.1f, 0}, {0.9f, 1});
    arm->SetLocalRotation(20);
    arm->SetLocalScale(1.5f);
    const auto hand = Node::Create("Hand", arm);
    hand->SetLocalPosition({3, 0});
    hand->SetLocalRotation(-10);
    return {root, arm, hand};
}

TEST_F(SceneTest, APointIsTakenBackThroughChangesMadeAfterTheLastTime) {
    using Change = void (*)(Node& root, Node& arm);
    // The changes touch the root or the arm but not the hand, so the hand has to learn of them
    // from above. The lambdas capture nothing, as they must turn into plain function pointers.
    const std::vector<std::pair<std::string, Change>> changes{
        {"move", [](Node&, Node& arm) { arm.SetLocalPosition({4, -2}); }},
        {"turn", [](Node&, Node& arm) { arm.SetLocalRotation(35); }},
        {"scale, to zero on one axis", [](Node&, Node& arm) { arm.SetLocalScale({2, 0}); }},
        {"own pivot", [](Node&, Node& arm) { arm.SetPivot({0, 1}); }},
        {"anchors", [](Node&, Node& arm) { arm.SetAnchors({0.5f, 0.5f}, {1, 1}); }},
        {"parent's size", [](Node& root, Node&) { root.SetSize({40, 90}); }},
        {"parent's pivot", [](Node& root, Node&) { root.SetPivot({0.2f, 0.7f}); }},
        {"parent gone", [](Node&, Node& arm) { arm.SetParent(nullptr, false); }},
        {"move above", [](Node& root, Node&) { root.SetLocalPosition({-6, 5}); }},
    };
    const Vec2 point(7, -3);
    for (const auto& [name, change] : changes) {
        // Read or not since the last change, so that both a stale transform and a fresh one are changed.
        for (const bool isRead : {false, true}) {
            SCOPED_TRACE(name + (isRead ? ", after a read" : ""));
            const auto [root, arm, hand] = MakeArm();
            // The result is not needed. The call makes the hand work out the way back once before
            // the change, so that anything it keeps from that can be out of date afterwards.
            hand->InverseTransformPoint(point);
            if (isRead) {
                hand->Position();
            }
            change(*root, *arm);
            const auto [newRoot, newArm, newHand] = MakeArm();
            change(*newRoot, *newArm);
            const Vec2 expected = newHand->InverseTransformPoint(point);
            // Compared exactly: the new tree was changed before its first read, and a kept result
            // must not differ from it even by rounding.
            EXPECT_EQ(hand->InverseTransformPoint(point), expected);
            // A scale of zero on one axis flattens the points, so the way there and back cannot
            // return the original.
            if (name != "scale, to zero on one axis") {
                ExpectNear(hand->TransformPoint(expected), point);
            }
        }
    }
}

} // namespace
