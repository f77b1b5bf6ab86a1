/*
 * Takes components from their first wake to their burial. Refresh compares what a component is
 * with what it should be and calls the hooks for the difference. A component that goes live waits
 * in the start list, and after its start it joins the tick lists that the frame hooks run.
 * Destroyed objects leave the tree at once but rest in the graveyard until the destroy phase
 * clears it. Hooks may change the lists and the tree while they run, so the loops that call them
 * go by index or over held copies.
 */
#include "engine/scene/lifecycle.h"

#include "engine/core/frame_loop.h"
#include "engine/core/per_run.h"
#include "engine/scene/scene.h"

namespace {

// Subscribes when it is constructed, which happens at the first use of the lists in a run.
struct Lists {
    Lists() {
        FrameLoop::OnPause.Subscribe(Lifecycle::NotifyPause);
        FrameLoop::OnQuit.Subscribe(Lifecycle::NotifyQuit);
    }

    Lifecycle::Components toStart;
    Lifecycle::Components fixedUpdates;
    Lifecycle::Components updates;
    Lifecycle::Components lateUpdates;
    std::vector<Ref<Object>> doomed;
    /// Destroyed objects keep their memory until the frame ends, as calls may still be running inside them.
    std::vector<std::shared_ptr<Object>> graveyard;
};

PerRun<Lists> lists;

void DestroyDoomed() {
    for (std::size_t index = 0; index < lists->doomed.size(); ++index) {
        // Copied, because hooks may doom more objects and make the vector reallocate. An entry is
        // a node or a component; the cast that does not fit gives an empty reference, which the
        // call ignores. The same goes for an object doomed twice, which is gone by its second
        // entry.
        const Ref<Object> object = lists->doomed[index];
        DestroyImmediate(object.As<Node>());
        DestroyComponentImmediate(object.As<Component>());
    }
    lists->doomed.clear();
    lists->graveyard.clear();
}

void DestroyEverything() {
    // The youngest go first, so that the managers are still there for what depends on them.
    Scene::Unload();
    while (!Scene::Roots().empty()) {
        // Destroying a root takes it off the root list, which is what ends this loop.
        DestroyImmediate(Scene::Roots().back().get());
    }
    // Takes care of what the hooks above doomed, and empties the graveyard.
    DestroyDoomed();
}

// Parents come before their children. The starting node's own switch is not checked, only those of
// the nodes below it.
void CollectInto(const Node& node, bool includeInactive, Lifecycle::Components& components) {
    components.insert(components.end(), node.ComponentList().begin(), node.ComponentList().end());
    for (const auto& child : node.ChildList()) {
        if (includeInactive || child->IsActiveSelf()) {
            CollectInto(*child, includeInactive, components);
        }
    }
}

// The reference is taken by value, since the coroutine outlives the caller's arguments. It is
// empty after the wait if the node has been destroyed by then.
Task DestroyAfter(Ref<Node> node, float seconds) {
    co_await DelaySeconds(seconds);
    Destroy(node);
}

const FrameHook startHook(Phase::Start, Lifecycle::RunStarts);
const FrameHook fixedUpdateHook(Phase::FixedUpdate, Lifecycle::RunFixedUpdates);
const FrameHook updateHook(Phase::Update, Lifecycle::RunUpdates);
const FrameHook lateUpdateHook(Phase::LateUpdate, Lifecycle::RunLateUpdates);
const FrameHook destroyHook(Phase::Destroy, DestroyDoomed);
const FrameHook unloadHook(Phase::UnloadAll, DestroyEverything);

} // namespace

void Destroy(const AnyNode& node, float delaySeconds) {
    if (delaySeconds > 0) {
        DestroyAfter(node, delaySeconds);
    } else {
        lists->doomed.emplace_back(node.Get());
    }
}

void DestroyImmediate(const AnyNode& node) {
    if (node) {
        Lifecycle::DestroyNow(*node);
    }
}

void DestroyComponent(const Ref<Component>& component) {
    lists->doomed.emplace_back(component);
}

void DestroyComponentImmediate(const Ref<Component>& component) {
    if (component) {
        Lifecycle::DestroyNow(*component);
    }
}

void Lifecycle::Refresh(Component& component) {
    // Asked anew at each use, as Awake may switch the node off or destroy the component.
    const auto isOnActiveNode = [&component] {
        return !component.isDying && component.node && component.node->IsActiveInHierarchy();
    };
    if (!component.hasWoken && isOnActiveNode()) {
        // Set before the hook, so that a Refresh from inside Awake does not wake it a second time.
        component.hasWoken = true;
        // Touched so that even a component that is never enabled hears of a pause.
        *lists;
        Guarded(&component, [&] { component.Awake(); });
    }
    if (!isOnActiveNode() && component.activity) {
        // Taken out before it is cancelled, so the next WhileActive starts with a new source. This
        // depends on the node alone: disabling just the component leaves the token valid.
        std::exchange(component.activity, std::nullopt)->Cancel();
    }

    const bool shouldBeLive = component.isEnabled && isOnActiveNode();
    // The new state is stored before the hook runs, so a nested Refresh compares against it and
    // does not repeat the hook.
    if (std::exchange(component.isLive, shouldBeLive) == shouldBeLive) {
        return;
    }
    if (component.AsDrawElement()) {
        Node::NoteDrawnTreeChange();
    }
    if (shouldBeLive) {
        Enlist(component);
        Guarded(&component, [&] { component.OnEnable(); });
    } else {
        Guarded(&component, [&] { component.OnDisable(); });
    }
}

void Lifecycle::Enlist(Component& component) {
    // RunStarts calls Enlist again once hasStarted is set, and only then does the component join
    // the tick lists. Going live twice before that queues it twice, but the flag still allows a
    // single Start.
    if (!component.hasStarted) {
        lists->toStart.push_back(Shared(&component));
        return;
    }
    const auto join = [&component](Components& list, Component::Tick tick) {
        // With unusedTicks 2 and listedTicks 1 the union is 3, so only the late list (4) takes the
        // component, and listedTicks becomes 5.
        if (((component.unusedTicks | component.listedTicks) & tick) == 0) {
            component.listedTicks |= tick;
            list.push_back(Shared(&component));
        }
    };
    join(lists->fixedUpdates, Component::FIXED_TICK);
    join(lists->updates, Component::UPDATE_TICK);
    join(lists->lateUpdates, Component::LATE_TICK);
}

Lifecycle::Components Lifecycle::Collect(const Node& root, bool includeInactive) {
    Components components;
    CollectInto(root, includeInactive, components);
    return components;
}

void Lifecycle::RunStarts() {
    // By index: a start may enable more components, which start in this same pass.
    for (std::size_t index = 0; index < lists->toStart.size(); ++index) {
        // Refers to the component and not to the list's slot, so it stays valid when the list
        // grows; the list's shared pointer keeps the object alive.
        Component& component = *lists->toStart[index];
        // One that was disabled while waiting keeps hasStarted false and is queued again when it
        // is next enabled.
        if (component.isLive && !std::exchange(component.hasStarted, true)) {
            Enlist(component);
            Guarded(&component, [&] { component.Start(); });
        }
    }
    lists->toStart.clear();
}

void Lifecycle::RunTicks(Components& list, Component::Tick tick, void (Component::*hook)()) {
    // Components enabled since the last pass get their Start now and can tick in this same pass.
    RunStarts();
    // Whatever joins during the loop waits for the next pass. Entries leave only after the loop,
    // so the indices hold.
    const std::size_t count = list.size();
    for (std::size_t index = 0; index < count; ++index) {
        if (Component& component = *list[index]; component.isLive) {
            Guarded(&component, [&] { (component.*hook)(); });
        }
    }
    std::erase_if(list, [tick](const std::shared_ptr<Component>& component) {
        // The base version of a hook sets its bit in unusedTicks, so a component that does not
        // override it is called once, leaves here and is not listed again. Clearing the listed bit
        // lets one that merely went off rejoin through Enlist.
        const bool leaves = !component->isLive || (component->unusedTicks & tick) != 0;
        if (leaves) {
            component->listedTicks &= ~tick;
        }
        return leaves;
    });
}

void Lifecycle::RunFixedUpdates() {
    RunTicks(lists->fixedUpdates, Component::FIXED_TICK, &Component::FixedUpdate);
}

void Lifecycle::RunUpdates() {
    RunTicks(lists->updates, Component::UPDATE_TICK, &Component::Update);
}

void Lifecycle::RunLateUpdates() {
    RunTicks(lists->lateUpdates, Component::LATE_TICK, &Component::LateUpdate);
}

Lifecycle::Components Lifecycle::CollectWoken() {
    Components components;
    for (const auto& root : Scene::Roots()) {
        CollectInto(*root, false, components);
    }
    std::erase_if(components, [](const auto& component) {
        // CollectInto does not check the roots' own switches, so inactive roots are filtered here.
        // Disabled components stay in, as these notices go to everything that has woken.
        return !component->hasWoken || !component->node->IsActiveInHierarchy();
    });
    return components;
}

void Lifecycle::NotifyPause(bool paused) {
    for (const auto& component : CollectWoken()) {
        // An earlier hook in this loop may have destroyed it; the held pointer keeps only its
        // memory.
        if (component->IsAlive()) {
            Guarded(component.get(), [&] { component->OnApplicationPause(paused); });
        }
    }
}

void Lifecycle::NotifyQuit() {
    for (const auto& component : CollectWoken()) {
        if (component->IsAlive()) {
            Guarded(component.get(), [&] { component->OnApplicationQuit(); });
        }
    }
}

// Works in separate passes: the whole batch is marked, then disabled, and only then do the
// OnDestroy hooks run, so none of them meets a component of the batch that is still live.
// Components that are dying already are skipped, which keeps OnDestroy to one call.
void Lifecycle::Retire(const Components& components) {
    Components retiring;
    for (const auto& component : components) {
        if (!std::exchange(component->isDying, true)) {
            retiring.push_back(component);
        }
    }
    for (const auto& component : retiring) {
        Refresh(*component);
    }
    for (const auto& component : retiring) {
        if (component->lifetime) {
            component->lifetime->Cancel();
        }
        if (component->hasWoken) {
            Guarded(component.get(), [&] { component->OnDestroy(); });
        }
    }
}

// Marked before any hook runs: a nested DestroyNow on these nodes then returns at once, and
// SetParent refuses to move them out.
void Lifecycle::MarkDying(Node& node) {
    node.isDying = true;
    for (const auto& child : node.children) {
        MarkDying(*child);
    }
}

void Lifecycle::Bury(Node& node) {
    node.KillRefs();
    node.parent = nullptr;
    node.isActiveInHierarchy = false;
    // These two lists hold raw pointers into components that are about to lose their owner.
    node.drawElements.clear();
    node.transformWatchers.clear();
    // Ownership moves to the graveyard, so hooks still on the call stack keep valid objects.
    for (auto& component : std::exchange(node.components, {})) {
        component->KillRefs();
        lists->graveyard.push_back(std::move(component));
    }
    for (auto& child : std::exchange(node.children, {})) {
        Bury(*child);
        lists->graveyard.push_back(std::move(child));
    }
}

void Lifecycle::DestroyNow(Node& node) {
    if (node.isDying) {
        return;
    }
    MarkDying(node);
    // Until none is left, as a hook may put something new into the dying subtree.
    for (Components left = Collect(node, true); !left.empty();) {
        Retire(left);
        left = Collect(node, true);
        std::erase_if(left, [](const auto& component) { return component->isDying; });
    }
    // A hook may have destroyed a node further up, and this one with it.
    if (!node.IsAlive()) {
        return;
    }
    // Saved because Detach clears it. The parent is told last, when its list of children no longer
    // holds this node.
    Node* const parent = node.parent;
    lists->graveyard.push_back(node.Detach());
    Bury(node);
    if (parent) {
        parent->Notify(&Component::OnChildrenChanged);
    }
}

void Lifecycle::DestroyNow(Component& component) {
    if (component.isDying) {
        return;
    }
    // Keeps the component alive after the node's list, perhaps its last other owner, lets go of
    // it.
    const auto held = Shared(&component);
    Retire({held});
    // Empty if a hook has destroyed the node in the meantime.
    if (component.node) {
        std::erase(component.node->components, held);
        if (std::erase(component.node->drawElements, component.AsDrawElement()) > 0) {
            Node::NoteDrawnTreeChange();
        }
        std::erase(component.node->transformWatchers, &component);
    }
    component.KillRefs();
    lists->graveyard.push_back(held);
}
