/*
 * Animates a divider made of a pin and two lines, changing the lines' widths and the pin's angle.
 * SetState runs the two movements one after the other and calls SetLockState for the pin, in
 * opposite order for the two directions.
 */
#include "game/events/framework/ui/gift_container_separator.h"

#include "engine/animation/tween.h"
#include "engine/core/fields.h"
#include "game/foundation/extensions/rects.h"

REGISTER_TYPE(GiftContainerSeparator);

void GiftContainerSeparator::Describe(Fields& fields) {
    fields.Required("lockPin", lockPin);
    fields.Required("rightLine", rightLine);
    fields.Required("leftLine", leftLine);
    fields.Required("rectTransform", rectTransform);
}

void GiftContainerSeparator::SetPosition(const AnyNode& referenceTransform) {
    node->SetPosition(Extensions::GetTopPosition(referenceTransform));
}

Task GiftContainerSeparator::SetLockState(bool isActive, bool withAnimation) {
    const float degrees = isActive ? 0 : TILTED_DEGREES;
    if (!withAnimation) {
        lockPin->SetLocalRotation(degrees);
        co_return;
    }
    co_await Tween::LocalRotate(lockPin, degrees, ANIMATION_SECONDS).SetEase(Ease::OutBack).Await(Lifetime());
}

Task GiftContainerSeparator::SetState(bool isActive, bool withAnimation) {
    const Ref<GiftContainerSeparator> self = this;
    const float seconds = withAnimation ? ANIMATION_SECONDS : 0;
    // A line tween left from an earlier call would go on pulling the same line towards the old
    // width.
    Tween::KillTarget(leftLine);
    Tween::KillTarget(rightLine);
    const auto lineTo = [](float widthOffset, const Ref<Node>& line) { return Vec2(widthOffset, line->SizeDelta().y); };
    if (isActive) {
        // Only the right line is awaited; the left one runs beside it for the same time.
        Tween::SizeDelta(leftLine, lineTo(0, leftLine), seconds);
        co_await Tween::SizeDelta(rightLine, lineTo(0, rightLine), seconds).Await(Lifetime());
        // The separator may have been destroyed during the wait, so its members are used only
        // after this check.
        if (self) {
            co_await SetLockState(true, withAnimation);
        }
        co_return;
    }
    co_await SetLockState(false, withAnimation);
    if (!self) {
        co_return;
    }
    // With a width of 400 this gives -200, so each line's size delta runs between -200 and 0.
    const float closed = -0.5f * rectTransform->Size().x;
    Tween::SizeDelta(leftLine, lineTo(closed, leftLine), seconds);
    co_await Tween::SizeDelta(rightLine, lineTo(closed, rightLine), seconds).Await(Lifetime());
}
