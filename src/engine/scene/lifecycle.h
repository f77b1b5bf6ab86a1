#pragma once

#include "engine/scene/component.h"

/// Calls the hooks of components at the right moments. Only the scene's own classes use it.
class Lifecycle {
public:
    using Components = std::vector<std::shared_ptr<Component>>;

    /// Wakes, enables or disables a component as its node's state and its own now ask.
    static void Refresh(Component& component);
    /// The components of a subtree in tree order, held so that hooks may destroy them.
    static Components Collect(const Node& root, bool includeInactive);

    static void DestroyNow(Node& node);
    static void DestroyNow(Component& component);

    static void RunStarts();
    static void RunFixedUpdates();
    static void RunUpdates();
    static void RunLateUpdates();
    static void NotifyPause(bool paused);
    static void NotifyQuit();

private:
    static void Enlist(Component& component);
    static void RunTicks(Components& list, Component::Tick tick, void (Component::*hook)());
    static void Retire(const Components& components);
    static void MarkDying(Node& node);
    static void Bury(Node& node);
    static Components CollectWoken();
};
