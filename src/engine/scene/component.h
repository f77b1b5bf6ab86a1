#pragma once

#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/scene/node.h"

class DrawElement;

/// A behaviour or a look on a node. The engine calls its hooks; an exception ends only the hook that threw it.
class Component : public Object {
public:
    Component() = default;
    Component(const Component&) = delete;

    std::string DebugName() const override;

    bool IsEnabled() const { return isEnabled; }
    void SetEnabled(bool enabled);
    /// Between `OnEnable` and `OnDisable`.
    bool IsActiveAndEnabled() const { return isLive; }

    /// Cancelled when the component is destroyed.
    CancellationToken Lifetime();
    /// Cancelled when the node next becomes inactive or the component is destroyed.
    CancellationToken WhileActive();

    /// Spares the draw list a cast for every component of every frame.
    virtual DrawElement* AsDrawElement() { return nullptr; }

    /// The node that carries this component.
    Ref<Node> node;

protected:
    /// Once, when the node is first active, with all fields set. Runs even while the component is disabled.
    virtual void Awake() {}
    virtual void OnEnable() {}
    /// Once, before the first update and after the wakes of everything loaded with it.
    virtual void Start() {}
    virtual void OnDisable() {}
    /// Only after `Awake`. References to the component and its node are still alive.
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    /// The node's size or pivot changed. Like the next three, this reaches only active and enabled components.
    virtual void OnRectChanged() {}
    /// A child came, went, moved in the order, or was switched on or off.
    virtual void OnChildrenChanged() {}
    virtual void OnChildResized() {}
    /// The node or one above it got another parent.
    virtual void OnAncestryChanged() {}

    /// Asks for `OnTransformChanged`, which comes when the node's world transform goes stale, and not again until
    /// something has read it. The hook must only take a note: it may neither read nor change the scene.
    void WatchTransform();
    virtual void OnTransformChanged() {}

private:
    friend class Node;
    friend class Lifecycle;

    enum Tick : std::uint8_t { FIXED_TICK = 1, UPDATE_TICK = 2, LATE_TICK = 4 };

    // Overridden freely. The versions here take the component off the list, so that an unused hook costs nothing.
    virtual void FixedUpdate() { unusedTicks |= FIXED_TICK; }
    virtual void Update() { unusedTicks |= UPDATE_TICK; }
    virtual void LateUpdate() { unusedTicks |= LATE_TICK; }

    bool isEnabled = true;
    bool isLive = false;
    bool hasWoken = false;
    bool hasStarted = false;
    bool isDying = false;
    bool watchesTransform = false;
    std::uint8_t unusedTicks = 0;
    std::uint8_t listedTicks = 0;
    std::optional<CancellationSource> lifetime;
    std::optional<CancellationSource> activity;
};

/// Destroys a component at the end of the frame, or at once. Its node stays.
void DestroyComponent(const Ref<Component>& component);
void DestroyComponentImmediate(const Ref<Component>& component);

/// A member coroutine of a component that, unlike a `Task`, is bound to its owner: it ends silently at its next wait
/// once the node is inactive, the component is destroyed or `Stop` is called.
class Routine {
public:
    struct promise_type : TaskDetail::Returns<void> {
        template <class... Args>
        promise_type(Component& self, const Args&...)
            : Returns(std::make_shared<TaskDetail::StateOf<void>>(), &self),
              source(CancellationSource::LinkedTo({self.WhileActive()})) {
            stop = source.Token();
        }

        Routine get_return_object() {
            handle = std::coroutine_handle<promise_type>::from_promise(*this);
            Routine routine;
            routine.task = Task(state);
            routine.source = source;
            return routine;
        }

        CancellationSource source;
    };

    bool IsRunning() const { return source && !source->IsCancelled() && !task.IsDone(); }
    void Stop() {
        if (source) {
            source->Cancel();
        }
    }
    auto operator co_await() const { return task.operator co_await(); }

private:
    Task task;
    std::optional<CancellationSource> source;
};
