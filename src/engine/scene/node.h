#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"

#include <span>
#include <string_view>
#include <vector>

class Component;
class DrawElement;
class Node;

/// A parameter that takes a node, or a component and means its node.
struct AnyNode : Ref<Node> {
    AnyNode() = default;
    AnyNode(std::nullptr_t) {}
    template <class T>
    AnyNode(T* target) : Ref<Node>(NodeOf(target)) {}
    template <class T>
    AnyNode(const Ref<T>& target) : AnyNode(target.Get()) {}

private:
    template <class T>
    static Ref<Node> NodeOf(T* target) {
        if constexpr (std::same_as<T, Node>) {
            return target;
        } else {
            return target ? target->node : nullptr;
        }
    }
};

/// One thing in the scene: a name, a place in the tree, a transform and components. The scene owns it.
///
/// Every node also has a rectangle, placed by anchors in its parent's. Outside canvases that rectangle is empty, and
/// the anchored position is simply the local position.
class Node final : public Object {
public:
    /// A new active node, last among the children of `parent`, or a root of the current scene.
    static Ref<Node> Create(std::string name, const AnyNode& parent = nullptr);

    std::string DebugName() const override { return Path(); }

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    /// The names from the root down, joined by "/".
    std::string Path() const;
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    int Layer() const { return layer; }
    void SetLayer(int value);

    bool IsActiveSelf() const { return isActiveSelf; }
    bool IsActiveInHierarchy() const { return isActiveInHierarchy; }
    /// Runs the wake, enable and disable hooks down the subtree before it returns.
    void SetActive(bool active);
    /// Makes this node a root that survives scene loads.
    void MakePersistent();
    bool IsPersistent() const;

    Ref<Node> Parent() const { return parent; }
    Ref<Node> Root();
    /// With `keepWorld` the node stays where it is on screen; without, it keeps its local values.
    void SetParent(const AnyNode& newParent, bool keepWorld = true);
    /// True for the node itself too.
    bool IsInside(const AnyNode& ancestor) const;
    int ChildCount() const { return static_cast<int>(children.size()); }
    Ref<Node> Child(int index) const { return children.at(index); }
    /// A copy, safe to walk while the tree changes.
    std::vector<Ref<Node>> Children() const { return {children.begin(), children.end()}; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }
    /// The nearest descendant with the first name of the path, then the same from there for each further name.
    Ref<Node> Find(std::string_view path) const;

    /// Adds a component, which wakes at once on an active node.
    template <class T>
    Ref<T> Add() {
        const auto component = std::make_shared<T>();
        Attach(component);
        WakeComponent(*component);
        return component;
    }
    /// The first component of a class or with an interface; empty when there is none.
    template <class T>
    Ref<T> Get() const {
        return Cast<T>(FindComponent(&Matches<T>, Reach::Self, true));
    }
    template <class T>
    Ref<T> GetOrAdd() {
        const Ref<T> found = Get<T>();
        return found ? found : Add<T>();
    }
    /// These look at the node itself first.
    template <class T>
    Ref<T> GetInChildren(bool includeInactive = false) const {
        return Cast<T>(FindComponent(&Matches<T>, Reach::Down, includeInactive));
    }
    template <class T>
    Ref<T> GetInParent() const {
        return Cast<T>(FindComponent(&Matches<T>, Reach::Up, true));
    }
    template <class T>
    std::vector<Ref<T>> GetAll() const {
        return CastAll<T>(FindComponents(&Matches<T>, Reach::Self, true));
    }
    template <class T>
    std::vector<Ref<T>> GetAllInChildren(bool includeInactive = false) const {
        return CastAll<T>(FindComponents(&Matches<T>, Reach::Down, includeInactive));
    }

    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 position);
    float LocalRotation() const { return localRotation; }
    void SetLocalRotation(float degrees);
    Vec2 LocalScale() const { return localScale; }
    void SetLocalScale(Vec2 scale);
    void SetLocalScale(float scale) { SetLocalScale(Vec2(scale)); }

    Vec2 Position() const { return LocalToWorld().origin; }
    void SetPosition(Vec2 position);
    float Rotation() const;
    void SetRotation(float degrees);
    /// The product of the scales from the root down.
    Vec2 WorldScale() const;

    const Affine& LocalToWorld() const {
        if (isTransformStale) {
            RefreshTransform();
        }
        return localToWorld;
    }
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    /// An axis that is scaled to 0, here or above, counts as unscaled.
    Vec2 InverseTransformPoint(Vec2 world) const;

    /// The pivot's offset from the anchors.
    Vec2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vec2 position);
    /// The size beyond the span of the anchors: the whole size when they meet.
    Vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vec2 delta);
    Vec2 Size() const { return size; }
    void SetSize(Vec2 value) { SetSizeDelta(value - AnchorSpan()); }
    Vec2 AnchorMin() const { return anchorMin; }
    Vec2 AnchorMax() const { return anchorMax; }
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return pivot; }
    void SetPivot(Vec2 value);
    /// The rectangle's lower left and upper right corner, from the matching anchor.
    Vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (1.0f - pivot); }
    void SetOffsets(Vec2 min, Vec2 max);
    Rect LocalRect() const { return {-size * pivot, size * (1.0f - pivot)}; }
    Rect WorldRect() const { return LocalToWorld().Apply(LocalRect()); }

    /// For the engine's own walks, which allocate nothing and must not change the tree.
    std::span<const std::shared_ptr<Node>> ChildList() const { return children; }
    std::span<const std::shared_ptr<Component>> ComponentList() const { return components; }
    /// The components that the draw list looks at, in the order of `ComponentList`, live or not.
    std::span<DrawElement* const> DrawElements() const { return drawElements; }
    Node* ParentPointer() const { return parent; }
    /// Counts the changes that a walk of the tree for drawing can see: a node added, removed, moved in the tree or
    /// switched on or off, and a drawn component added, removed, enabled or disabled. What such a walk found holds
    /// while the count stays. The walk does not go into a node that is off, so what changes in there is not counted.
    static std::uint64_t DrawnTreeChanges();
    /// For loaders: adds a component without waking it, and wakes a subtree once its fields are set.
    void Attach(std::shared_ptr<Component> component);
    void Wake();

private:
    friend class Component;
    friend class Lifecycle;
    friend class Scene;

    enum class Reach { Self, Down, Up };
    using Matcher = bool (*)(Component*);

    template <class T>
    static T* Cast(std::conditional_t<true, Component, T>* component) {
        return dynamic_cast<T*>(component);
    }
    template <class T>
    static bool Matches(Component* component) {
        return Cast<T>(component) != nullptr;
    }
    template <class T>
    static std::vector<Ref<T>> CastAll(const std::vector<Component*>& found) {
        std::vector<Ref<T>> result;
        for (Component* component : found) {
            result.emplace_back(Cast<T>(component));
        }
        return result;
    }

    Component* FindComponent(Matcher matches, Reach reach, bool includeInactive) const;
    std::vector<Component*> FindComponents(Matcher matches, Reach reach, bool includeInactive) const;
    static void WakeComponent(Component& component);

    std::vector<std::shared_ptr<Node>>& Siblings() const;
    std::shared_ptr<Node> Detach();
    void RefreshActivity();
    void PropagateActivity();
    void Notify(void (Component::*hook)());
    void RefreshTransformWatchers();
    static void NoteDrawnTreeChange();
    /// Notes a change to this node's place in the tree, which a walk for drawing sees only while the node is on.
    void NoteChangeIfDrawn() const;
    void NotifyAncestryChanged();

    Vec2 AnchorSpan() const;
    Vec2 AnchorPoint() const;
    void RefreshRect(bool pivotChanged = false);
    void InvalidateTransform();
    void RefreshTransform() const;

    /// The turn in the world, and the product of the scales from the root down with each zero taken as 1.
    struct WorldTurn {
        float degrees = 0;
        Vec2 invertibleScale{1};
    };

    const WorldTurn& Turn() const {
        LocalToWorld();
        return worldTurn;
    }

    Node* parent = nullptr;
    std::vector<std::shared_ptr<Node>> children;
    std::vector<std::shared_ptr<Component>> components;
    /// Kept beside the components, so that drawing a frame touches no other component.
    std::vector<DrawElement*> drawElements;
    /// The components that asked for `OnTransformChanged`, in the order of `components`.
    std::vector<Component*> transformWatchers;
    mutable Affine localToWorld;
    /// Found with `localToWorld`, and stale with it.
    mutable WorldTurn worldTurn;
    /// What `InverseTransformPoint` undoes at this level: the turn back, with the local position as its origin, and the
    /// scale. Found when first asked for, and stale after any change here, as it holds nothing from above.
    mutable Affine unturn;
    mutable Vec2 invertibleScale{1};
    mutable bool isTransformStale = true;
    mutable bool isUnturnStale = true;
    bool isActiveSelf = true;
    bool isActiveInHierarchy = true;
    bool isPersistent = false;
    bool isDying = false;
    int layer = 0;

    Vec2 anchoredPosition;
    float localRotation = 0;
    Vec2 localScale{1};
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 sizeDelta;
    Vec2 size;

    std::string name;
    std::string tag;
};

/// Destroys a node and its subtree at the end of the frame, or after a delay in game time. A dead one is ignored.
void Destroy(const AnyNode& node, float delaySeconds = 0);
/// The same at once: the hooks run and the references die before this returns.
void DestroyImmediate(const AnyNode& node);
