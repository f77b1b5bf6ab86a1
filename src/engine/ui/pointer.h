#pragma once

#include "engine/scene/component.h"

/// What a pointer handler is told about the finger.
struct PointerEvent {
    /// In screen pixels: where the finger is, where it went down, and how far it moved in this frame.
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;
    /// The node that the finger is over.
    Ref<Node> hit;

    Vec2 WorldPosition() const;
    /// The finger in a node's local space.
    Vec2 PositionIn(const AnyNode& node) const;
};

/// A component hears the pointer by deriving from the kinds of handler below. An event goes to the nearest node, from
/// the one that was hit upwards, with an enabled handler of its kind, and there to every such handler.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    /// While false, touches pass as if this handler were not there.
    virtual bool HearsPointer() const { return true; }
};

/// The component as a handler of this kind; null when it is none or is not listening.
template <class Handler>
Handler* AsHandler(Component& component) {
    Handler* handler = component.IsActiveAndEnabled() ? dynamic_cast<Handler*>(&component) : nullptr;
    return handler && handler->HearsPointer() ? handler : nullptr;
}

class PressHandler : public virtual PointerHandler {
public:
    virtual void OnPointerDown(const PointerEvent& event) {}
    /// Goes to whoever got the press, wherever the finger lifts, and also when a list takes the finger over.
    virtual void OnPointerUp(const PointerEvent& event) {}
};

class ClickHandler : public virtual PointerHandler {
public:
    /// After the release, when the finger went down and up on this handler.
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

class HoverHandler : public virtual PointerHandler {
public:
    virtual void OnPointerEnter(const PointerEvent& event) {}
    virtual void OnPointerExit(const PointerEvent& event) {}
};

class DragHandler : public virtual PointerHandler {
public:
    /// A finger went down on this handler or on anything inside it.
    virtual void OnPotentialDrag(const PointerEvent& event) {}
    /// Answering false leaves a drag that sets off this way to a handler further up, if one wants it.
    virtual bool WantsDrag(Vec2 direction) const { return true; }
    virtual void OnBeginDrag(const PointerEvent& event) {}
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent& event) {}
};

class WheelHandler : public virtual PointerHandler {
public:
    /// Notches are positive away from the player. Answering false passes them further up.
    virtual bool OnWheel(float notches) = 0;
};
