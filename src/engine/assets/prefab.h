#pragma once

#include "engine/core/fields.h"
#include "engine/scene/component.h"

struct Blueprint;

/// A tree of nodes in assets/prefabs/<path>.yaml, from which copies are made. Cheap to copy; may be empty.
class Prefab {
public:
    Prefab() = default;
    /// The file may lie in further folders above the path, if only one fits. Throws when there is none.
    Prefab(std::string_view path);
    Prefab(const std::string& path) : Prefab(std::string_view(path)) {}
    Prefab(const char* path) : Prefab(std::string_view(path)) {}

    static bool Exists(std::string_view path);

    explicit operator bool() const { return file != nullptr; }
    /// From assets/prefabs/, without the extension; empty for an empty prefab.
    std::string Path() const;
    /// The name of its root.
    const std::string& Name() const;
    bool operator==(const Prefab&) const = default;
    bool operator<(const Prefab& other) const { return Path() < other.Path(); }

    /// A copy outside the scene that never wakes, for reading sprites, sizes and settings. It lasts for the run.
    Ref<Node> Template() const;
    template <class T>
    Ref<T> Template() const {
        return Template()->Get<T>();
    }

    const Blueprint& GetBlueprint() const;

private:
    const std::string* file = nullptr;
};

template <>
struct Codec<Prefab> : TextCodec<Prefab> {
    static Prefab FromText(const std::string& path) { return path; }
    static std::string ToText(const Prefab& prefab) { return prefab.Path(); }
};

/// Called on a new copy when its fields are set, before it wakes.
using Preparation = std::function<void(Node&)>;

/// A new copy, last under `parent` or a root of the scene, with the local values of its original. It is awake when this
/// returns, if it is active.
Ref<Node> Instantiate(const Prefab& prefab, const AnyNode& parent = nullptr, const Preparation& prepare = {});
/// Copies a living subtree through its listed fields. References into the subtree lead into the copy.
Ref<Node> Instantiate(const AnyNode& original, const AnyNode& parent = nullptr, const Preparation& prepare = {});

inline Ref<Node> Instantiate(const char* path, const AnyNode& parent = nullptr, const Preparation& prepare = {}) {
    return Instantiate(Prefab(path), parent, prepare);
}

/// The same at a world position.
Ref<Node> InstantiateAt(const Prefab& prefab, Vec2 position, const AnyNode& parent = nullptr);

[[noreturn]] void ThrowMissingComponent(const Node& node, const std::type_info& type);

/// Gives a component of the copy's root; throws when it has none.
template <class T, class Original>
Ref<T> Instantiate(const Original& original, const AnyNode& parent = nullptr, const Preparation& prepare = {}) {
    const Ref<Node> copy = Instantiate(original, parent, prepare);
    const Ref<T> component = copy->Get<T>();
    if (!component) {
        ThrowMissingComponent(*copy, typeid(T));
    }
    return component;
}
