/*
 * Builds node trees from short YAML texts, runs frames and checks where layout groups, size
 * fitters and canvases have put things. Most layout tests change something, let a frame pass and
 * read sizes or positions, so they also pin down that one frame is enough for a change to travel
 * through nested groups. The canvas tests move the camera, the canvas or its parents, and expect
 * the canvas to cover the view again with its size unchanged.
 */
#include "engine/render/camera.h"
#include "engine/text/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_groups.h"
#include "support/frames.h"
#include "support/inline_prefab.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

/// Each child as "left,top widthxheight", from the parent's top left corner.
std::string Boxes(const Ref<Node>& parent) {
    std::string boxes;
    for (const Ref<Node>& child : parent->Children()) {
        const Vec2 corner = child->LocalPosition() + Vec2(child->LocalRect().min.x, child->LocalRect().max.y);
        boxes +=
            fmt::format("{}{},{} {}x{}", boxes.empty() ? "" : " | ", std::lround(corner.x - parent->LocalRect().min.x),
                        std::lround(parent->LocalRect().max.y - corner.y), child->Size().x, child->Size().y);
    }
    return boxes;
}

TEST(Layout, PlacesAndSizesChildren) {
    const std::string two = "{size: [100, 40]}, {size: [60, 20]}";
    const std::string three = "{repeat: 3}";
    // The parent is 400 by 200. In the first case the children take 100 + 20 + 60 = 180, so the
    // row begins at (400 - 180) / 2 = 110. With `expandWidth` the 240 left over are shared
    // equally, which gives slots of 220 and 180 with a child in the middle of each: 60 and 220 +
    // 60 = 280. A child of 500 sticks out by 50 on both sides. Flexible widths of 1 and 2 share
    // the 300 that the preferred 100 leaves. If space is short, the minimum of 300 is kept and the
    // other child gets 100.
    const std::vector<std::array<std::string, 3>> cases = {
        {"RowLayout: {spacing: 20}", two, "110,80 100x40 | 230,90 60x20"},
        {"RowLayout: {align: TopLeft, left: 5, top: 7}", two, "5,7 100x40 | 105,7 60x20"},
        {"RowLayout: {align: BottomRight, reverse: true}", two, "300,160 100x40 | 240,180 60x20"},
        {"RowLayout: {expandWidth: true}", two, "60,80 100x40 | 280,90 60x20"},
        {"RowLayout: {}", "{size: [500, 40]}", "-50,80 500x40"},
        {"RowLayout: {controlWidth: true}",
         "{LayoutElement.preferredWidth: 100}, {LayoutElement.flexibleWidth: 1}, {LayoutElement.flexibleWidth: 2}",
         "0,100 100x0 | 100,100 100x0 | 200,100 200x0"},
        {"RowLayout: {controlWidth: true}", "{LayoutElement.minWidth: 300}, {LayoutElement.preferredWidth: 300}",
         "0,100 300x0 | 300,100 100x0"},
        {"ColumnLayout: {align: Top, spacing: 10, left: 20, controlWidth: true, expandWidth: true}", two,
         "20,0 380x40 | 20,50 380x20"},
        {"ColumnLayout: {align: Top}", "{size: [20, 20], LayoutElement.ignoreLayout: true}, {size: [60, 20]}",
         "190,90 20x20 | 170,0 60x20"},
        {"GridLayout: {cell: [150, 50], align: TopLeft}", three, "0,0 150x50 | 150,0 150x50 | 0,50 150x50"},
        {"GridLayout: {cell: 50, spacing: 10, columns: 2, alignLastLine: true}", three,
         "145,45 50x50 | 205,45 50x50 | 175,105 50x50"},
        {"GridLayout: {cell: 50, rows: 2, columnsFirst: true, startCorner: BottomRight, align: TopLeft}", three,
         "50,50 50x50 | 50,0 50x50 | 0,50 50x50"},
    };
    // The group's text goes into the tree as it stands, and names the case when it fails.
    for (const auto& [group, children, expected] : cases) {
        const auto root =
            BuildNodes(fmt::format("{{size: [400, 200], components: [{{{}}}], children: [{}]}}", group, children));
        RunFrames();
        EXPECT_EQ(Boxes(root), expected) << group;
    }
}

TEST(Layout, NestedFittersFollowEveryChangeWithinTheFrame) {
    // The outer fitter depends on the section's height, which itself depends on the rows, so the
    // inner one has to be settled first.
    const auto list = BuildNodes(R"(
        components: [{ColumnLayout: {spacing: 10}}, {SizeFitter: {height: true}}]
        children:
          - {name: Header, size: [100, 30]}
          - name: Section
            components: [ColumnLayout, {SizeFitter: {height: true}}]
            children: [{name: "Row$n", repeat: 3, size: [100, 50]}])");
    const auto heightAfterAFrame = [&] {
        RunFrames();
        return list->Size().y;
    };
    // Header 30, gap 10 and three rows of 50.
    EXPECT_EQ(heightAfterAFrame(), 190);
    list->Find("Row1")->SetActive(false);
    EXPECT_EQ(heightAfterAFrame(), 140);
    list->Find("Row2")->SetSize({100, 80});
    // 30 + 10 + 80 + 50: Row1 is off and takes no room.
    EXPECT_EQ(heightAfterAFrame(), 170);
    // The row is destroyed later in the frame, and the layout of that same frame must already do
    // without it.
    Destroy(list->Find("Row3"));
    EXPECT_EQ(heightAfterAFrame(), 120);
    // `Find` also reaches a row that is switched off. No frame runs from here on: `RebuildNow` has
    // to bring the new height by itself.
    list->Find("Row1")->SetActive(true);
    Layout::RebuildNow(list);
    EXPECT_EQ(list->Size().y, 170);
}

TEST(Layout, LeavesAMovedChildAloneWhileNothingChanges) {
    const auto row = BuildNodes("{size: [400, 200], components: [RowLayout], children: [{size: [50, 50]}]}");
    RunFrames();
    // Moving a child does not count as a change that calls for a new layout, so code may animate
    // children of a group. A group that placed its children again each frame would undo this.
    row->Child(0)->SetAnchoredPosition({1, 2});
    RunFrames(3);
    EXPECT_EQ(row->Child(0)->AnchoredPosition(), Vec2(1, 2));
}

TEST(Layout, ABubbleGrowsWithItsWrappedText) {
    const auto bubble = BuildNodes(R"(
        size: [400, 0]
        components: [{ColumnLayout: {controlWidth: true, controlHeight: true}}, {SizeFitter: {height: true}}]
        children: [{components: [Text]}])");
    const auto text = bubble->GetInChildren<Text>();
    // The height of a wrapped text depends on its width, so the column has to settle the width of
    // 400 before it asks for heights.
    text->SetText("Hi");
    RunFrames();
    const float oneLine = bubble->Size().y;
    text->SetText("A much longer message, which cannot stay on one line");
    RunFrames();
    // Without this a height stuck at zero could pass the comparison below.
    EXPECT_GT(oneLine, 0);
    // Just under twice the height, to leave room for rounding with two lines or more.
    EXPECT_GT(bubble->Size().y, 1.9f * oneLine);
}

TEST(Canvas, CoversTheCamerasViewInTheFrameOfAMove) {
    const auto camera = Node::Create("Camera")->Add<Camera>();
    const auto canvas = BuildNodes("{components: [Canvas], children: [{anchor: top-right}]}");
    camera->node->SetPosition({3, -4});
    camera->SetOrthographicSize(20.48f);
    RunFrames();
    // The size is in canvas units and does not depend on the camera's. It is the scale that makes
    // the canvas fit the view, as the child in the top right corner shows on the next line.
    EXPECT_EQ(canvas->Size(), Vec2(1152, 2048));
    EXPECT_LT(Distance(canvas->Child(0)->Position(), Camera::View().max), 0.001f);
}

TEST(Canvas, CoversTheViewAgainWhateverMovedIt) {
    const auto camera = Node::Create("Camera")->Add<Camera>();
    const Ref<Node> holder = Node::Create("Holder");
    const Ref<Node> other = Node::Create("Other");
    const auto canvas = BuildNodes("{components: [Canvas], children: [{anchor: top-right}]}");
    canvas->SetParent(holder);
    // The moves build on one another: each starts from the camera, parent and sizes that the ones
    // before have left. The last one moves `other`, and so has to come after the canvas was put
    // there.
    const std::vector<std::pair<std::string, std::function<void()>>> moves{
        {"a frame without moves", [] {}},
        {"a move of the camera", [&] { camera->node->SetPosition({3, -4}); }},
        {"a change of the camera's size", [&] { camera->SetOrthographicSize(5); }},
        {"a move of the canvas",
         [&] {
             canvas->SetLocalScale(Vec2(1));
             canvas->SetPosition({7, 7});
         }},
        {"a change of the canvas's size", [&] { canvas->SetSizeDelta({10, 10}); }},
        {"a move of the parent",
         [&] {
             holder->SetLocalScale(Vec2(2));
             holder->SetPosition({-2, 1});
         }},
        {"another parent", [&] { canvas->SetParent(other); }},
        {"a move while the canvas is off",
         [&] {
             // Off and on again without a frame in between, so the canvas has to notice on its
             // return that its parent has moved.
             canvas->SetActive(false);
             other->SetPosition({5, 5});
             canvas->SetActive(true);
         }},
    };
    for (const auto& [what, move] : moves) {
        // Lets the canvas settle first, so that what is checked is the answer to this move alone.
        RunFrames();
        move();
        RunFrames();
        EXPECT_EQ(canvas->Size(), Vec2(1152, 2048)) << "after " << what;
        EXPECT_LT(Distance(canvas->Child(0)->Position(), Camera::View().max), 0.001f) << "after " << what;
    }
}

} // namespace
