#pragma once

#include "engine/scene/node.h"

class ScrollView;

/// Measures of the screen, and of the rectangles on a canvas.
namespace Extensions {

/// Width over height.
float ScreenRatio();
/// Taller than 9:16.
bool IsLongDevice();
float MenuCameraOrthographicSizeMultiplier();
float MenuCameraOrthographicSize();
/// These three are in canvas units.
float GetCanvasHeight();
float GetSafeAreaTopOffset();
float GetSafeAreaBottomOffset();

/// The middle of an edge, in the world.
Vec2 GetBottomPosition(const AnyNode& rect);
Vec2 GetTopPosition(const AnyNode& rect);
Vec2 GetLeftPosition(const AnyNode& rect);
Vec2 GetRightPosition(const AnyNode& rect);
float GetWorldWidth(const AnyNode& rect);
float GetWorldHeight(const AnyNode& rect);
/// A point of the world in a canvas node's space.
Vec2 GetScreenPoint(Vec2 targetPos, const AnyNode& canvas);

/// Leaves the rectangle where it is on screen.
void SetPivot(const AnyNode& rect, Vec2 pivot);
void SetPositionX(const AnyNode& node, float x);
void SetPositionY(const AnyNode& node, float y);
void SetLocalPositionX(const AnyNode& node, float x);
void SetLocalPositionY(const AnyNode& node, float y);
void SetAnchoredPositionX(const AnyNode& node, float x);
void SetAnchoredPositionY(const AnyNode& node, float y);

/// The normalised position that centres an item, or a point measured from the content's lower left corner.
Vec2 CalculateFocusedScrollPosition(const Ref<ScrollView>& scrollView, const AnyNode& item);
Vec2 CalculateFocusedScrollPosition(const Ref<ScrollView>& scrollView, Vec2 focusPoint);
void FocusOnItem(const Ref<ScrollView>& scrollView, const AnyNode& item);

} // namespace Extensions
