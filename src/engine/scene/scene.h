#pragma once

#include "engine/scene/component.h"

/// All the nodes there are: those of the loaded scene and the persistent ones. `SceneLoader` replaces the former.
class Scene {
public:
    static std::span<const std::shared_ptr<Node>> Roots() { return RootList(); }

    template <class T>
    static std::vector<Ref<T>> FindAll(bool includeInactive = false) {
        std::vector<Ref<T>> all;
        for (const auto& root : Roots()) {
            if (includeInactive || root->IsActiveSelf()) {
                std::ranges::copy(root->GetAllInChildren<T>(includeInactive), std::back_inserter(all));
            }
        }
        return all;
    }
    template <class T>
    static Ref<T> FindFirst(bool includeInactive = false) {
        const auto all = FindAll<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    /// The first root with this name, or else the first node that `Node::Find` finds under a root.
    static Ref<Node> Find(std::string_view path);

    /// Destroys every root that is not persistent.
    static void Unload();

    /// Raised when a node's physics layer changes.
    static inline Signal<Node&> OnLayerChanged;

private:
    friend class Node;

    static std::vector<std::shared_ptr<Node>>& RootList();
};
