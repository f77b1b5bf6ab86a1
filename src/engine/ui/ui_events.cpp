/*
 * Follows one finger from frame to frame and turns it into calls on the handlers of the nodes
 * under it. DeliverEvents starts a new Gesture when a touch begins, and the gesture remembers
 * which nodes are pressed, clickable, dragged and hovered until the finger lifts. A touch that
 * vanishes, or events being switched off, ends it through Finish, without a click. Handlers are
 * found by climbing from the node that was hit, so a child passes events on to its ancestors.
 */
#include "engine/ui/ui_events.h"

#include "engine/core/frame_loop.h"
#include "engine/core/per_run.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas.h"

namespace {

/// In screen pixels. A finger that moves less is still tapping.
constexpr float DRAG_THRESHOLD = 20;

/// The nearest node, from `start` upwards, with a handler that `accepts`.
template <class Handler, class Accepts>
Ref<Node> FindHandler(const Ref<Node>& start, Accepts accepts) {
    for (Node* node = start.Get(); node; node = node->ParentPointer()) {
        for (const auto& component : node->ComponentList()) {
            // One accepting component is enough to choose the node; Send then calls every handler
            // of that kind on it.
            if (Handler* handler = AsHandler<Handler>(*component); handler && accepts(*handler)) {
                return node;
            }
        }
    }
    return nullptr;
}

template <class Handler>
Ref<Node> FindHandler(const Ref<Node>& start) {
    return FindHandler<Handler>(start, [](Handler&) { return true; });
}

/// One finger, from its press to its release.
class Gesture {
public:
    void Press(const Touch& touch) {
        event = {touch.position, touch.position, Vec2(0), UiEvents::Raycast(touch.position)};
        pressHit = event.hit;
        pressed = FindHandler<PressHandler>(pressHit);
        clickable = FindHandler<ClickHandler>(pressHit);
        mayDrag = true;
        Hover(event.hit);
        Send(pressed, &PressHandler::OnPointerDown);
        Send(FindHandler<DragHandler>(pressHit), &DragHandler::OnPotentialDrag);
    }

    void Move(const Touch& touch) {
        // The exchange stores the new position and yields the old one: from x 100 to x 107 the
        // delta is 7.
        event.delta = touch.position - std::exchange(event.position, touch.position);
        if (event.delta == Vec2(0)) {
            return;
        }
        event.hit = UiEvents::Raycast(touch.position);
        Hover(event.hit);
        // Measured from the press and not from the last step, so a slow finger counts too: with
        // steps of 8 pixels in one direction, the third reaches 24 and starts the drag.
        if (mayDrag && Distance(event.position, event.pressPosition) >= DRAG_THRESHOLD) {
            BeginDrag();
        }
        Send(dragged, &DragHandler::OnDrag);
    }

    void Release() {
        // Cast again, as the nodes under a resting finger may have changed since its last move.
        event.hit = UiEvents::Raycast(event.position);
        // A click needs the same handler node under the press and the release. This is settled
        // before OnPointerUp runs, since that handler may change the scene.
        const bool isClick = FindHandler<ClickHandler>(event.hit) == clickable;
        // Emptied before the call, so that Finish does not send a second release.
        Send(std::exchange(pressed, nullptr), &PressHandler::OnPointerUp);
        if (isClick) {
            Send(clickable, &ClickHandler::OnPointerClick);
        }
        Finish();
    }

    /// Lets go of everything, without a click.
    void Finish() {
        Send(std::exchange(pressed, nullptr), &PressHandler::OnPointerUp);
        Send(std::exchange(dragged, nullptr), &DragHandler::OnEndDrag);
        Hover(nullptr);
    }

private:
    template <class Handler>
    void Send(const Ref<Node>& node, void (Handler::*method)(const PointerEvent&)) {
        // By index, as a handler may change or destroy its node.
        for (std::size_t index = 0; node && index < node->ComponentList().size(); ++index) {
            Component& component = *node->ComponentList()[index];
            if (Handler* handler = AsHandler<Handler>(component)) {
                Guarded(&component, [&] { (handler->*method)(event); });
            }
        }
    }

    void Hover(const Ref<Node>& hit) {
        const Ref<Node> target = FindHandler<HoverHandler>(hit);
        // Moving between children of one hover handler finds the same node and sends nothing.
        if (target != hovered) {
            Send(std::exchange(hovered, target), &HoverHandler::OnPointerExit);
            Send(target, &HoverHandler::OnPointerEnter);
        }
    }

    void BeginDrag() {
        // The choice is made once per touch. If no drag handler turns up, the touch can still end
        // as a click.
        mayDrag = false;
        const Vec2 direction = event.position - event.pressPosition;
        // A handler that wants this direction comes before a nearer one that does not, so a
        // horizontal slider can leave a vertical drag to an ancestor. If none wants it, the
        // nearest takes it anyway.
        dragged =
            FindHandler<DragHandler>(pressHit, [&](DragHandler& handler) { return handler.WantsDrag(direction); });
        if (!dragged) {
            dragged = FindHandler<DragHandler>(pressHit);
        }
        if (!dragged) {
            return;
        }
        clickable = nullptr;
        // A node that is dragged itself, such as a slider, stays pressed until the finger lifts.
        if (pressed != dragged) {
            Send(std::exchange(pressed, nullptr), &PressHandler::OnPointerUp);
        }
        Send(dragged, &DragHandler::OnBeginDrag);
    }

    PointerEvent event;
    Ref<Node> pressHit;
    Ref<Node> pressed;
    Ref<Node> clickable;
    Ref<Node> dragged;
    Ref<Node> hovered;
    bool mayDrag = false;
};

struct EventState {
    bool isEnabled = true;
    std::vector<Ref<Node>> overlays;
    std::optional<Gesture> gesture;
};

PerRun<EventState> state;

void AbandonGesture() {
    if (state->gesture) {
        // The gesture leaves the shared state before its handlers run, so a handler that asks for
        // the state finds no gesture there.
        std::exchange(state->gesture, std::nullopt)->Finish();
    }
}

void FollowTouch(const Touch& touch) {
    if (touch.phase == TouchPhase::Began) {
        AbandonGesture();
        state->gesture.emplace().Press(touch);
    } else if (state->gesture) {
        // The last position is delivered as a move before the release, so a drag ends where the
        // finger lifted.
        state->gesture->Move(touch);
        if (touch.phase == TouchPhase::Ended) {
            std::exchange(state->gesture, std::nullopt)->Release();
        }
    }
}

void DeliverEvents() {
    Canvas::FollowCameras();
    const std::optional<Touch> touch = Input::CurrentTouch();
    if (UiEvents::IsEnabled() && touch) {
        FollowTouch(*touch);
    } else {
        AbandonGesture();
    }
    if (UiEvents::IsEnabled() && Input::Wheel() != 0) {
        // OnWheel does its work inside the search: a handler that returns false passes the wheel
        // on to the next one up.
        FindHandler<WheelHandler>(UiEvents::Raycast(Input::Position()),
                                  [](WheelHandler& handler) { return handler.OnWheel(Input::Wheel()); });
    }
}

const FrameHook eventsHook(Phase::UiEvents, DeliverEvents);

} // namespace

bool UiEvents::IsEnabled() {
    return state->isEnabled || IsOverlayActive();
}

void UiEvents::KeepOnWhileActive(Ref<Node> overlay) {
    // Drops destroyed overlays and an earlier entry for this one, so that repeated calls do not
    // lengthen the list.
    std::erase_if(state->overlays, [&overlay](const Ref<Node>& other) { return !other || other == overlay; });
    state->overlays.push_back(std::move(overlay));
}

bool UiEvents::IsOverlayActive() {
    return std::ranges::any_of(state->overlays,
                               [](const Ref<Node>& overlay) { return overlay && overlay->IsActiveInHierarchy(); });
}

void UiEvents::SetEnabled(bool enabled) {
    state->isEnabled = enabled;
}

bool UiEvents::IsPointerOverUI() {
    return IsEnabled() && Raycast(Input::Position());
}

Ref<Node> UiEvents::HandlerAt(Vec2 point) {
    const Ref<Node> hit = IsEnabled() ? Raycast(point) : nullptr;
    const Ref<Node> clickable = FindHandler<ClickHandler>(hit);
    // A click handler further up wins over a nearer node that only hears presses.
    return clickable ? clickable : FindHandler<PressHandler>(hit);
}
