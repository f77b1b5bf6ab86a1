#pragma once

#include "engine/ui/pointer.h"

/// Turns the touch into presses, clicks and drags on the canvases. Points are in screen pixels.
///
/// A touch hits the topmost enabled `Image` that is a raycast target, whatever its alpha, or the rectangle of a node
/// that has a pointer handler and no image. Canvas groups and clips above a node can rule it out.
namespace UiEvents {

bool IsEnabled();
/// While off, no handler hears anything new, and a finger that was down is released without a click. `Input` still
/// reports raw touches.
void SetEnabled(bool enabled);
/// Overrules that switch for something that covers the whole screen and is no part of the game.
void KeepOnWhileActive(Ref<Node> overlay);
/// Whether one of those shows now, over whatever the game does below it.
bool IsOverlayActive();

/// The topmost node at a point, and all of them from the top down. These work also while the events are off.
Ref<Node> Raycast(Vec2 point);
std::vector<Ref<Node>> RaycastAll(Vec2 point);
/// Whether the finger, or the mouse, is over anything that catches touches. False while the events are off.
bool IsPointerOverUI();
/// The node whose handlers a tap at this point would reach; empty when it is blocked or the events are off.
Ref<Node> HandlerAt(Vec2 point);

} // namespace UiEvents
