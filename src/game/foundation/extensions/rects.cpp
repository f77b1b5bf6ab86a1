/*
 * Measures the screen and the rectangles of nodes, moves nodes along one axis, and works out
 * scroll positions. The edge, width and height functions go through WorldPointOf, which takes a
 * relative place in a rectangle to the world. For scrolling, the item form settles the layout,
 * turns the item's middle into a point of the content, and leaves the arithmetic to the point
 * form.
 */
#include "game/foundation/extensions/rects.h"

#include "engine/render/camera.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"

namespace Extensions {

namespace {

constexpr float LONG_DEVICE_RATIO = 0.56f;
constexpr float MAX_MENU_CAMERA_MULTIPLIER = 1.1083986f;

/// A point of the rectangle in the world, from (0, 0), its lower left corner, to (1, 1).
Vec2 WorldPointOf(const AnyNode& rect, Vec2 place) {
    // The local rectangle's corner is the starting point, so the result does not depend on where
    // the pivot lies.
    return rect->TransformPoint(rect->LocalRect().min + rect->Size() * place);
}

} // namespace

float ScreenRatio() {
    return Screen::Aspect();
}

bool IsLongDevice() {
    return ScreenRatio() < LONG_DEVICE_RATIO;
}

float MenuCameraOrthographicSizeMultiplier() {
    // Screens of ratio 0.56 or wider give 1. A ratio of 0.52 gives about 1.077, and below about
    // 0.505 the upper limit holds.
    return Clamp(LONG_DEVICE_RATIO / ScreenRatio(), 1, MAX_MENU_CAMERA_MULTIPLIER);
}

float MenuCameraOrthographicSize() {
    return Camera::DEFAULT_SIZE * MenuCameraOrthographicSizeMultiplier();
}

float GetCanvasHeight() {
    // Canvases keep their width and grow with the screen, so a canvas unit is a screen pixel.
    return Screen::Height();
}

float GetSafeAreaTopOffset() {
    // The safe area is measured from the bottom: with a height of 2400 and an upper edge at 2300,
    // the offset is 100.
    return GetCanvasHeight() - Screen::SafeArea().max.y;
}

float GetSafeAreaBottomOffset() {
    return Screen::SafeArea().min.y;
}

Vec2 GetBottomPosition(const AnyNode& rect) {
    return WorldPointOf(rect, {0.5f, 0});
}

Vec2 GetTopPosition(const AnyNode& rect) {
    return WorldPointOf(rect, {0.5f, 1});
}

Vec2 GetLeftPosition(const AnyNode& rect) {
    return WorldPointOf(rect, {0, 0.5f});
}

Vec2 GetRightPosition(const AnyNode& rect) {
    return WorldPointOf(rect, {1, 0.5f});
}

float GetWorldWidth(const AnyNode& rect) {
    // Corners are compared in the world, so the node's scale counts, and the absolute value keeps
    // a mirrored rectangle's width positive.
    return std::abs(WorldPointOf(rect, {1, 1}).x - WorldPointOf(rect, {0, 1}).x);
}

float GetWorldHeight(const AnyNode& rect) {
    return std::abs(WorldPointOf(rect, {0, 1}).y - WorldPointOf(rect, {1, 0}).y);
}

Vec2 GetScreenPoint(Vec2 targetPos, const AnyNode& canvas) {
    return canvas->InverseTransformPoint(targetPos);
}

void SetPivot(const AnyNode& rect, Vec2 pivot) {
    // How far the old pivot lies from the new one, scaled and rotated as the node is. For a plain
    // 100 by 50 rectangle, going from the centre to the lower left corner gives (50, 25), and the
    // position must move back by that much.
    const Vec2 shift = Rotated(rect->LocalScale() * rect->Size() * (rect->Pivot() - pivot), rect->LocalRotation());
    const Vec2 position = rect->LocalPosition();
    rect->SetPivot(pivot);
    rect->SetLocalPosition(position - shift);
}

// This setter and those below write both coordinates, reading the other one back from the node so
// that it stays.
void SetPositionX(const AnyNode& node, float x) {
    node->SetPosition({x, node->Position().y});
}

void SetPositionY(const AnyNode& node, float y) {
    node->SetPosition({node->Position().x, y});
}

void SetLocalPositionX(const AnyNode& node, float x) {
    node->SetLocalPosition({x, node->LocalPosition().y});
}

void SetLocalPositionY(const AnyNode& node, float y) {
    node->SetLocalPosition({node->LocalPosition().x, y});
}

void SetAnchoredPositionX(const AnyNode& node, float x) {
    node->SetAnchoredPosition({x, node->AnchoredPosition().y});
}

void SetAnchoredPositionY(const AnyNode& node, float y) {
    node->SetAnchoredPosition({node->AnchoredPosition().x, y});
}

Vec2 CalculateFocusedScrollPosition(const Ref<ScrollView>& scrollView, const AnyNode& item) {
    // The sizes and positions read below are only right once pending layout has run. The point
    // form does not do this, so its callers must have a settled layout.
    Layout::RunPending();
    const Ref<Node> content = scrollView->Content();
    const Vec2 center = content->InverseTransformPoint(WorldPointOf(item, Vec2(0.5f)));
    // Local points count from the content's own origin; subtracting the lower corner makes them
    // count from there, as the point form expects.
    return CalculateFocusedScrollPosition(scrollView, center - content->LocalRect().min);
}

Vec2 CalculateFocusedScrollPosition(const Ref<ScrollView>& scrollView, Vec2 focusPoint) {
    Vec2 position = scrollView->NormalizedPosition();
    const Vec2 scale = scrollView->Content()->LocalScale();
    const Vec2 viewport = scrollView->Viewport()->Size();
    const Vec2 hidden = scrollView->Content()->Size() * scale - viewport;
    for (const Axis axis : {HORIZONTAL, VERTICAL}) {
        const bool scrolls = axis == HORIZONTAL ? scrollView->IsHorizontal() : scrollView->IsVertical();
        // An axis that does not scroll, or whose content fits the viewport, keeps its current
        // position; this also avoids dividing by zero.
        if (scrolls && hidden[axis] > 0) {
            // With content of 1000 and a viewport of 400, 600 are hidden: point 500 gives (500 -
            // 200) / 600 = 0.5. Point 100 would give a negative value and is held at 0, so items
            // near an end are shown but not centred.
            position[axis] = Clamp01((focusPoint[axis] * scale[axis] - viewport[axis] / 2) / hidden[axis]);
        }
    }
    return position;
}

void FocusOnItem(const Ref<ScrollView>& scrollView, const AnyNode& item) {
    scrollView->SetNormalizedPosition(CalculateFocusedScrollPosition(scrollView, item));
}

} // namespace Extensions
