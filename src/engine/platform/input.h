#pragma once

#include "engine/core/math.h"

#include <map>
#include <span>
#include <string>

/// Keys other than those that type. `Back` is Escape on a desktop; `Developer` is F12.
enum class KeyCode { Back, Enter, Backspace, Delete, Left, Right, Home, End, Paste, Developer };

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    TouchPhase phase;
    /// In screen pixels, y up.
    Vec2 position;
    /// The way since the last frame.
    Vec2 delta;
};

/// What the player does, as it stands for the whole of this frame. The mouse is the one touch.
namespace Input {

/// Present from the frame of the press to that of the release, which are never the same frame.
std::optional<Touch> CurrentTouch();
bool TouchBegan();
/// From the frame of the press until before that of the release.
bool TouchHeld();
bool TouchEnded();
/// Where the pointer is or last was, in screen pixels.
Vec2 Position();
/// Every finger on the screen this frame, the one touch first, in screen pixels. Only the one touch while multi-touch
/// is off; none when nothing touches.
std::vector<Vec2> Fingers();
/// On by default.
void SetMultiTouchEnabled(bool enabled);
bool IsMultiTouchEnabled();

/// Notches turned this frame; positive is away from the player.
float Wheel();

bool WasPressed(KeyCode key);
inline bool BackPressed() {
    return WasPressed(KeyCode::Back);
}
/// This frame's keys. They came after its typed text.
std::span<const KeyCode> Keys();
const std::string& TypedText();

/// The window and the driver queue events here, and the next frames take them in order.
void QueuePress(Vec2 position);
void QueueMove(Vec2 position);
void QueueRelease(Vec2 position);
void QueueWheel(float notches);
/// Fingers beyond the one touch, by their number from 1.
void QueueFingerPress(int finger, Vec2 position);
void QueueFingerMove(int finger, Vec2 position);
void QueueFingerRelease(int finger);
void QueueKey(KeyCode key);
void QueueText(std::string text);
bool HasQueuedEvents();

} // namespace Input
