#pragma once

#include "engine/core/named_enum.h"
#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

/// Lets a finger or the wheel move a `content` node inside its parent, the viewport. It runs on unscaled time, and
/// does not clip by itself: the viewport has a `RectClip`. A drag across its axis goes to a scroll view further up.
class ScrollView : public Component, public DragHandler, public WheelHandler {
public:
    /// What happens at the ends of the content.
    NAMED_MEMBER_ENUM(Movement, Elastic, Clamped, Unrestricted);

    void Describe(Fields& fields) override;

    Ref<Node> Content() const { return content; }
    void SetContent(const AnyNode& value) { content = value; }
    Ref<Node> Viewport() const { return content->Parent(); }
    bool IsHorizontal() const { return horizontal; }
    void SetHorizontal(bool value) { horizontal = value; }
    bool IsVertical() const { return vertical; }
    void SetVertical(bool value) { vertical = value; }
    void SetMovement(Movement value) { movement = value; }
    void SetInertia(bool value) { inertia = value; }

    /// (0, 0) shows the content's lower left corner and (1, 1) its upper right. Pending layouts run first.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float position) { SetNormalizedAlong(0, position); }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float position) { SetNormalizedAlong(1, position); }

    /// Of the content, in canvas units a second.
    Vec2 Velocity() const { return velocity; }
    void SetVelocity(Vec2 value) { velocity = value; }
    void StopMovement() { velocity = Vec2(0); }
    bool IsDragging() const { return isDragging; }

    void OnPotentialDrag(const PointerEvent& event) override { StopMovement(); }
    bool WantsDrag(Vec2 direction) const override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    bool OnWheel(float notches) override;

    /// With the normalised position, in each frame in which the content moved or changed size, whoever did that.
    Signal<Vec2> onValueChanged;
    Signal<> onBeginDrag;
    Signal<> onEndDrag;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
    /// In the viewport's space, and grown to be at least as large as the viewport.
    Rect ContentBounds() const;
    /// What would bring the content back inside its limits, after a move.
    Vec2 Correction(Vec2 move = Vec2(0)) const;
    void MoveContent(Vec2 move);
    void SetNormalizedAlong(int axis, float position);
    void Coast(float seconds);
    void ReportChange();

    Ref<Node> content;
    bool horizontal = false;
    bool vertical = true;
    Movement movement = Movement::Elastic;
    bool inertia = true;
    /// The share of the speed that is left after a second.
    float deceleration = 0.135f;
    Binding onScroll;
    Binding onDragEnd;

    Vec2 velocity{0};
    bool isDragging = false;
    Vec2 lastPointer{0};
    /// How far the finger has pulled past the end.
    Vec2 overpull{0};
    Vec2 lastPosition{0};
    Rect lastBounds{};
};
