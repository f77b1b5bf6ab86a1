/*
 * Turns a stream of input events into a state that stays the same for a whole frame. The Queue
 * functions only append; once a frame `Latch` clears what lasted one frame and takes events from
 * the front of the queue until one must wait. The query functions read the resulting `InputState`
 * and never touch the queue. An event that waits also holds back all those behind it, so their
 * order is kept and none is lost.
 */
#include "engine/platform/input.h"

#include "engine/core/frame_loop.h"
#include "engine/core/per_run.h"

#include <deque>

namespace {

// One queued event; `kind` decides which of the other fields `Take` reads, and the rest keep their
// defaults.
struct Event {
    enum class Kind { Press, Move, Release, Wheel, Key, Text, Finger, FingerUp };

    Kind kind;
    Vec2 position;
    float notches = 0;
    KeyCode key{};
    std::string text;
    int finger = 0;
};

struct InputState {
    std::deque<Event> queue;
    Vec2 position;
    Vec2 delta;
    bool isHeld = false;
    bool hasBegun = false;
    bool hasEnded = false;
    float wheel = 0;
    std::vector<KeyCode> keys;
    std::string typedText;
    std::map<int, Vec2> otherFingers;
    bool isMultiTouchEnabled = true;
};

PerRun<InputState> input;

/// Whether taking an event in this frame would hide one taken before it, or seem to come before it.
bool MustWait(const Event& event) {
    // Nothing more is taken after a press or a release. A quick tap queued within one frame thus
    // shows as begun in one frame and as ended in the next.
    if (input->hasBegun || input->hasEnded) {
        return true;
    }
    // Two Back keys in one frame would look like one, so the second waits. Text waits behind a key
    // because keys and text are kept apart and their order would be lost: "a", Enter, "b" gives
    // "a" with Enter in one frame, and "b" in the next.
    const bool repeatsBack = event.kind == Event::Kind::Key && event.key == KeyCode::Back && Input::BackPressed();
    return repeatsBack || (event.kind == Event::Kind::Text && !input->keys.empty());
}

void Take(const Event& event) {
    switch (event.kind) {
    case Event::Kind::Press:
        // Only a change counts: a press while already held begins nothing, and a release while not
        // held ends nothing.
        input->hasBegun = !std::exchange(input->isHeld, true);
        input->position = event.position;
        break;
    case Event::Kind::Release:
        input->hasEnded = std::exchange(input->isHeld, false);
        input->position = event.position;
        break;
    case Event::Kind::Move:
        input->position = event.position;
        break;
    case Event::Kind::Wheel:
        input->wheel += event.notches;
        break;
    case Event::Kind::Key:
        input->keys.push_back(event.key);
        break;
    case Event::Kind::Text:
        input->typedText += event.text;
        break;
    case Event::Kind::Finger:
        // Serves a finger's press and its moves alike: the first adds an entry, later ones
        // overwrite its position.
        input->otherFingers[event.finger] = event.position;
        break;
    case Event::Kind::FingerUp:
        input->otherFingers.erase(event.finger);
        break;
    }
}

void Latch() {
    input->hasBegun = false;
    input->hasEnded = false;
    input->wheel = 0;
    input->keys.clear();
    input->typedText.clear();
    // Taken before the events, so that the delta spans all moves of the frame: from (10, 10) by
    // way of (12, 10) to (15, 10) it is (5, 0).
    const Vec2 previousPosition = input->position;
    while (!input->queue.empty() && !MustWait(input->queue.front())) {
        Take(input->queue.front());
        input->queue.pop_front();
    }
    // A new touch may start far from the last known position; that jump is no drag, so its delta
    // is zero.
    input->delta = input->hasBegun ? Vec2(0) : input->position - previousPosition;
}

const FrameHook latchHook(Phase::Input, Latch);

} // namespace

std::optional<Touch> Input::CurrentTouch() {
    // In the frame of the release `isHeld` is already false, so `hasEnded` keeps the touch visible
    // for that one frame.
    if (!input->isHeld && !input->hasEnded) {
        return std::nullopt;
    }
    TouchPhase phase = input->delta == Vec2(0) ? TouchPhase::Stationary : TouchPhase::Moved;
    // Begun and ended exclude each other, as `MustWait` stops after either. Both take precedence
    // over movement, so a release elsewhere reports Ended with its delta.
    if (input->hasBegun) {
        phase = TouchPhase::Began;
    } else if (input->hasEnded) {
        phase = TouchPhase::Ended;
    }
    return Touch{phase, input->position, input->delta};
}

bool Input::TouchBegan() {
    return input->hasBegun;
}

bool Input::TouchHeld() {
    return input->isHeld;
}

bool Input::TouchEnded() {
    return input->hasEnded;
}

Vec2 Input::Position() {
    return input->position;
}

std::vector<Vec2> Input::Fingers() {
    std::vector<Vec2> fingers;
    // The main touch comes first, the others follow by finger number. Unlike in `CurrentTouch`, a
    // touch that ended in this frame is left out.
    if (input->isHeld) {
        fingers.push_back(input->position);
    }
    if (input->isMultiTouchEnabled) {
        for (const auto& [finger, position] : input->otherFingers) {
            fingers.push_back(position);
        }
    }
    return fingers;
}

void Input::SetMultiTouchEnabled(bool enabled) {
    // Other fingers are still tracked while this is off, so those still down show up again once it
    // is on.
    input->isMultiTouchEnabled = enabled;
}

bool Input::IsMultiTouchEnabled() {
    return input->isMultiTouchEnabled;
}

float Input::Wheel() {
    return input->wheel;
}

bool Input::WasPressed(KeyCode key) {
    return std::ranges::find(input->keys, key) != input->keys.end();
}

std::span<const KeyCode> Input::Keys() {
    // A view of the frame's own list, valid until the next `Latch` clears it.
    return input->keys;
}

const std::string& Input::TypedText() {
    return input->typedText;
}

void Input::QueuePress(Vec2 position) {
    input->queue.push_back({.kind = Event::Kind::Press, .position = position});
}

void Input::QueueMove(Vec2 position) {
    input->queue.push_back({.kind = Event::Kind::Move, .position = position});
}

void Input::QueueRelease(Vec2 position) {
    input->queue.push_back({.kind = Event::Kind::Release, .position = position});
}

void Input::QueueWheel(float notches) {
    input->queue.push_back({.kind = Event::Kind::Wheel, .notches = notches});
}

void Input::QueueFingerPress(int finger, Vec2 position) {
    input->queue.push_back({.kind = Event::Kind::Finger, .position = position, .finger = finger});
}

void Input::QueueFingerMove(int finger, Vec2 position) {
    input->queue.push_back({.kind = Event::Kind::Finger, .position = position, .finger = finger});
}

void Input::QueueFingerRelease(int finger) {
    input->queue.push_back({.kind = Event::Kind::FingerUp, .finger = finger});
}

void Input::QueueKey(KeyCode key) {
    input->queue.push_back({.kind = Event::Kind::Key, .key = key});
}

void Input::QueueText(std::string text) {
    input->queue.push_back({.kind = Event::Kind::Text, .text = std::move(text)});
}

bool Input::HasQueuedEvents() {
    // May still be true after a frame, when some events had to wait for the next.
    return !input->queue.empty();
}
