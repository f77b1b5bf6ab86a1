#include "engine/ui/scroll_view.h"

#include "engine/core/fields.h"
#include "engine/core/frame_loop.h"
#include "engine/ui/layout.h"

REGISTER_TYPE(ScrollView);

namespace {

constexpr float WHEEL_STEP = 160;
constexpr float RUBBER_STIFFNESS = 0.55f;
/// Of the critically damped spring that pulls the content back, in radians a second.
constexpr float SPRING_RATE = 20;
constexpr float RESTING_SPEED = 4;
constexpr float RESTING_DISTANCE = 0.1f;
constexpr float POSITION_TOLERANCE = 0.001f;
/// How quickly the measured speed follows the finger's, per second.
constexpr float SPEED_RESPONSE = 20;

/// How far the content follows a finger that pulls it past its end.
float Stretched(float pull, float viewLength) {
    const float resisted = std::abs(pull) * RUBBER_STIFFNESS;
    return pull == 0 ? 0 : std::copysign(viewLength * resisted / (resisted + viewLength), pull);
}

} // namespace

void ScrollView::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("content", content);
    fields("horizontal", horizontal);
    fields("vertical", vertical);
    fields("movement", movement);
    fields("inertia", inertia);
    fields("deceleration", deceleration);
    fields("onScroll", onScroll);
    fields("onDragEnd", onDragEnd);
}

Rect ScrollView::ContentBounds() const {
    const Affine toViewport = Affine::From(content->LocalPosition(), content->LocalRotation(), content->LocalScale());
    const Rect bounds = toViewport.Apply(content->LocalRect());
    const Vec2 lack = glm::max(Viewport()->Size() - bounds.Size(), Vec2(0));
    return {bounds.min - lack * content->Pivot(), bounds.max + lack * (1.0f - content->Pivot())};
}

Vec2 ScrollView::Correction(Vec2 move) const {
    Vec2 correction(0);
    if (movement == Movement::Unrestricted) {
        return correction;
    }
    const Rect view = Viewport()->LocalRect();
    const Rect bounds = ContentBounds();
    for (const int axis : {HORIZONTAL, VERTICAL}) {
        const float needed =
            Clamp(move[axis], view.max[axis] - bounds.max[axis], view.min[axis] - bounds.min[axis]) - move[axis];
        if (Scrolls(axis) && std::abs(needed) > POSITION_TOLERANCE) {
            correction[axis] = needed;
        }
    }
    return correction;
}

void ScrollView::MoveContent(Vec2 move) {
    content->SetAnchoredPosition(content->AnchoredPosition() + move * Vec2(horizontal, vertical));
}

Vec2 ScrollView::NormalizedPosition() const {
    Layout::RunPending();
    const Rect view = Viewport()->LocalRect();
    const Rect bounds = ContentBounds();
    Vec2 position;
    for (const int axis : {HORIZONTAL, VERTICAL}) {
        const float hidden = bounds.Size()[axis] - view.Size()[axis];
        position[axis] = hidden > RESTING_DISTANCE ? (view.min[axis] - bounds.min[axis]) / hidden : 0;
    }
    return position;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    SetNormalizedAlong(HORIZONTAL, position.x);
    SetNormalizedAlong(VERTICAL, position.y);
}

void ScrollView::SetNormalizedAlong(int axis, float position) {
    Layout::RunPending();
    const Rect view = Viewport()->LocalRect();
    const Rect bounds = ContentBounds();
    Vec2 anchored = content->AnchoredPosition();
    anchored[axis] += view.min[axis] - position * (bounds.Size()[axis] - view.Size()[axis]) - bounds.min[axis];
    content->SetAnchoredPosition(anchored);
    velocity[axis] = 0;
}

bool ScrollView::WantsDrag(Vec2 direction) const {
    return std::abs(direction.x) > std::abs(direction.y) ? horizontal : vertical;
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    isDragging = true;
    // From where the finger went down: a drag begins only past a threshold, and a quick flick may cross it and end
    // within one move, which would otherwise leave the content where it was.
    PointerEvent press = event;
    press.position = event.pressPosition;
    lastPointer = press.PositionIn(Viewport());
    overpull = -Correction();
    lastPosition = content->AnchoredPosition();
    onBeginDrag();
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!isDragging) {
        return;
    }
    // By steps and not from where the drag began, so that a list may shift its content under the finger.
    const Vec2 pointer = event.PositionIn(Viewport());
    const Vec2 move = Correction() + overpull + pointer - std::exchange(lastPointer, pointer);
    const Vec2 correction = Correction(move);
    overpull = movement == Movement::Elastic ? -correction : Vec2(0);
    const Vec2 view = Viewport()->Size();
    MoveContent(move + correction + Vec2(Stretched(overpull.x, view.x), Stretched(overpull.y, view.y)));
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
    if (std::exchange(isDragging, false)) {
        onDragEnd();
        onEndDrag();
    }
}

bool ScrollView::OnWheel(float notches) {
    // Left alone by a view that only goes sideways, as it may be a pager that settles only at the end of a drag.
    if (!vertical || isDragging) {
        return false;
    }
    const Vec2 move(0, -notches * WHEEL_STEP);
    MoveContent(move + Correction(move));
    // Barely moving, for lists that tell the direction of scrolling from the velocity.
    velocity = Vec2(0, std::copysign(2 * RESTING_SPEED, move.y));
    return true;
}

void ScrollView::OnDisable() {
    isDragging = false;
    StopMovement();
}

void ScrollView::LateUpdate() {
    if (!content) {
        return;
    }
    Layout::RunPending();
    const float seconds = Time::UnscaledDelta();
    if (!isDragging) {
        Coast(seconds);
    } else if (inertia && seconds > 0) {
        velocity = Lerp(velocity, (content->AnchoredPosition() - lastPosition) / seconds, seconds * SPEED_RESPONSE);
    }
    ReportChange();
    lastPosition = content->AnchoredPosition();
}

void ScrollView::Coast(float seconds) {
    const Vec2 correction = Correction();
    Vec2 move(0);
    for (const int axis : {HORIZONTAL, VERTICAL}) {
        float& speed = velocity[axis];
        if (movement == Movement::Elastic && correction[axis] != 0) {
            const float decay = std::exp(-SPRING_RATE * seconds);
            const float drift = (speed - SPRING_RATE * correction[axis]) * seconds;
            const float remaining = (drift - correction[axis]) * decay;
            const bool hasArrived = std::abs(remaining) < RESTING_DISTANCE;
            move[axis] = correction[axis] + (hasArrived ? 0 : remaining);
            speed = hasArrived ? 0 : (speed - SPRING_RATE * drift) * decay;
        } else {
            speed = inertia && std::abs(speed) > RESTING_SPEED ? speed * std::pow(deceleration, seconds) : 0;
            move[axis] = speed * seconds;
        }
    }
    if (movement == Movement::Clamped) {
        const Vec2 stop = Correction(move);
        move += stop;
        velocity *= Vec2(stop.x == 0, stop.y == 0);
    }
    MoveContent(move);
}

void ScrollView::ReportChange() {
    const Rect bounds = ContentBounds();
    if (std::exchange(lastBounds, bounds) != bounds) {
        onScroll();
        onValueChanged(NormalizedPosition());
    }
}
