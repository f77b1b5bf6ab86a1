/*
 * Keeps the tree of nodes with its activity, layout and transforms. A node is owned by its
 * parent's list of children, or by the scene's root list when it has no parent. Changes of
 * activity and size are pushed down the subtree at once, while a moved node only marks itself and
 * its subtree stale, and RefreshTransform computes the world values later. Components on the nodes
 * hear of changes through Notify. Changes to what is drawn also raise a counter for the run.
 */
#include "engine/scene/node.h"

#include "engine/core/per_run.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"

#include <deque>

namespace {

PerRun<std::uint64_t> drawnTreeChanges;

// Replaces a vanishing scale by 1 on each axis, so that it can be divided by: (0, 2) becomes (1,
// 2).
Vec2 NonZero(Vec2 scale) {
    constexpr float SMALLEST = 1e-12f;
    return {std::abs(scale.x) < SMALLEST ? 1 : scale.x, std::abs(scale.y) < SMALLEST ? 1 : scale.y};
}

Vec2 InvertibleWorldScale(const Node* node) {
    return node ? InvertibleWorldScale(node->ParentPointer()) * NonZero(node->LocalScale()) : Vec2(1);
}

/// Under a mirrored parent, turns go the other way.
float TurnDirection(Vec2 invertibleWorldScale) {
    // Mirroring one axis, as in (-1, 1), gives a negative product. Mirroring both is a half turn,
    // and its product is positive again.
    return invertibleWorldScale.x * invertibleWorldScale.y < 0 ? -1 : 1;
}

} // namespace

std::uint64_t Node::DrawnTreeChanges() {
    return *drawnTreeChanges;
}

void Node::NoteDrawnTreeChange() {
    ++*drawnTreeChanges;
}

void Node::NoteChangeIfDrawn() const {
    if (isActiveInHierarchy) {
        NoteDrawnTreeChange();
    }
}

Ref<Node> Node::Create(std::string name, const AnyNode& parent) {
    const auto node = std::make_shared<Node>();
    node->name = std::move(name);
    node->parent = parent.Get();
    // The parent must be set by now, as Siblings picks the list by it.
    node->Siblings().push_back(node);
    if (parent) {
        node->isActiveInHierarchy = parent->isActiveInHierarchy;
    }
    node->NoteChangeIfDrawn();
    if (parent) {
        parent->Notify(&Component::OnChildrenChanged);
    }
    return node;
}

std::string Node::Path() const {
    return parent ? parent->Path() + "/" + name : name;
}

void Node::SetLayer(int value) {
    if (std::exchange(layer, value) != value) {
        Scene::OnLayerChanged(*this);
    }
}

void Node::SetActive(bool active) {
    if (std::exchange(isActiveSelf, active) == active) {
        return;
    }
    RefreshActivity();
    // Under a node that is off, the switch changes nothing that is drawn.
    if (!parent || parent->isActiveInHierarchy) {
        NoteDrawnTreeChange();
    }
    if (parent) {
        parent->Notify(&Component::OnChildrenChanged);
    }
}

void Node::RefreshActivity() {
    // Switching a node on under an inactive parent leaves its effective state as it was, and
    // nothing is propagated.
    if (isActiveInHierarchy != (isActiveSelf && (!parent || parent->isActiveInHierarchy))) {
        // The flags of the whole subtree are settled before the first hook runs, so no hook sees a
        // half-switched tree.
        PropagateActivity();
        Wake();
    }
}

void Node::PropagateActivity() {
    isActiveInHierarchy = isActiveSelf && (!parent || parent->isActiveInHierarchy);
    for (const auto& child : children) {
        // A child that is switched off itself is inactive either way, and so is everything below
        // it.
        if (child->isActiveSelf) {
            child->PropagateActivity();
        }
    }
}

void Node::Wake() {
    // Serves both directions, as Refresh also disables. The collected copy keeps the components
    // alive while hooks change the tree.
    for (const auto& component : Lifecycle::Collect(*this, false)) {
        Lifecycle::Refresh(*component);
    }
}

void Node::MakePersistent() {
    SetParent(nullptr);
    // Set after the move, because SetParent clears the flag. IsPersistent reads it from the root
    // alone.
    isPersistent = true;
}

bool Node::IsPersistent() const {
    return parent ? parent->IsPersistent() : isPersistent;
}

Ref<Node> Node::Root() {
    return parent ? parent->Root() : this;
}

std::vector<std::shared_ptr<Node>>& Node::Siblings() const {
    return parent ? parent->children : Scene::RootList();
}

// The returned pointer may be the last owner, so the caller must hold on to it.
std::shared_ptr<Node> Node::Detach() {
    const auto self = Shared(this);
    std::erase(Siblings(), self);
    NoteChangeIfDrawn();
    parent = nullptr;
    return self;
}

void Node::SetParent(const AnyNode& newParent, bool keepWorld) {
    if (newParent.Get() == parent || isDying) {
        return;
    }
    // IsInside counts the node itself, so making a node its own parent is refused too.
    if (newParent && newParent->IsInside(this)) {
        throw std::logic_error(Path() + " cannot be put inside itself");
    }
    // Read before Detach, as they depend on the old parent.
    const Vec2 position = Position();
    const float rotation = Rotation();
    const Vec2 oldParentScale = InvertibleWorldScale(parent);
    const Vec2 oldSize = size;
    const Ref<Node> oldParent = parent;

    auto self = Detach();
    parent = newParent.Get();
    isPersistent = false;
    Siblings().push_back(std::move(self));
    if (keepWorld) {
        // The size is the anchor span plus sizeDelta. For an old size of 100 and a new span of 60
        // the delta becomes 40, and RefreshRect arrives at 100 again.
        sizeDelta = oldSize - AnchorSpan();
        // A local scale of 3 under a parent scale of 2 becomes 3 * 2 / 4 = 1.5 under a parent
        // scale of 4, which is 6 in the world both times.
        localScale *= oldParentScale / InvertibleWorldScale(parent);
        SetRotation(rotation);
        SetPosition(position);
    }
    RefreshRect();

    // Comes before the activity changes, so it reaches nodes that were active until now. Those
    // that the move switches on get their enabling hooks instead.
    NotifyAncestryChanged();
    RefreshActivity();
    NoteChangeIfDrawn();
    // The old parent is held by reference, as the hooks above may have destroyed it; it is then
    // null and skipped.
    for (Node* changed : {oldParent.Get(), parent}) {
        if (changed) {
            changed->Notify(&Component::OnChildrenChanged);
        }
    }
}

bool Node::IsInside(const AnyNode& ancestor) const {
    return this == ancestor.Get() || (parent && parent->IsInside(ancestor));
}

int Node::SiblingIndex() const {
    const auto& siblings = Siblings();
    return static_cast<int>(std::ranges::find(siblings, this, &std::shared_ptr<Node>::get) - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    const auto self = Shared(this);
    std::erase(siblings, self);
    // The index counts without the node itself: moving A to 1 in A, B, C gives B, A, C. Values out
    // of range go to the nearest end.
    siblings.insert(siblings.begin() + Clamp(index, 0, static_cast<int>(siblings.size())), self);
    NoteChangeIfDrawn();
    if (parent) {
        parent->Notify(&Component::OnChildrenChanged);
    }
}

// Searches breadth first, so the first part of the path may lie at any depth and the nearest match
// wins. The rest is searched in the same way below that match, and if it is not there the search
// goes on with the next candidate.
Ref<Node> Node::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    for (std::deque<const Node*> open{this}; !open.empty(); open.pop_front()) {
        for (const auto& child : open.front()->children) {
            if (child->name == path.substr(0, slash)) {
                if (const Ref<Node> found = slash == path.npos ? child : child->Find(path.substr(slash + 1))) {
                    return found;
                }
            }
            open.push_back(child.get());
        }
    }
    return nullptr;
}

// Runs no hooks; waking is a separate step through WakeComponent, which leaves time to fill the
// fields first.
void Node::Attach(std::shared_ptr<Component> component) {
    component->node = this;
    if (DrawElement* element = component->AsDrawElement()) {
        drawElements.push_back(element);
        NoteDrawnTreeChange();
    }
    components.push_back(std::move(component));
}

void Node::WakeComponent(Component& component) {
    Lifecycle::Refresh(component);
}

Component* Node::FindComponent(Matcher matches, Reach reach, bool includeInactive) const {
    for (const auto& component : components) {
        if (matches(component.get())) {
            return component.get();
        }
    }
    if (reach == Reach::Up && parent) {
        // On the way up inactive nodes are searched too; the flag matters only for children on the
        // way down.
        return parent->FindComponent(matches, reach, includeInactive);
    }
    if (reach == Reach::Down) {
        for (const auto& child : children) {
            const bool isSearched = includeInactive || child->isActiveSelf;
            if (Component* found = isSearched ? child->FindComponent(matches, reach, includeInactive) : nullptr) {
                return found;
            }
        }
    }
    return nullptr;
}

std::vector<Component*> Node::FindComponents(Matcher matches, Reach reach, bool includeInactive) const {
    std::vector<Component*> found;
    for (const auto& component : reach == Reach::Down ? Lifecycle::Collect(*this, includeInactive) : components) {
        if (matches(component.get())) {
            found.push_back(component.get());
        }
    }
    return found;
}

void Node::Notify(void (Component::*hook)()) {
    // By index, as a hook may add or remove components.
    for (std::size_t index = 0; index < components.size(); ++index) {
        // If the hook destroys this component, the graveyard keeps the reference valid until the
        // frame ends.
        if (Component& component = *components[index]; component.isLive) {
            Guarded(&component, [&] { (component.*hook)(); });
        }
    }
}

void Node::RefreshTransformWatchers() {
    transformWatchers.clear();
    for (const auto& component : components) {
        if (component->watchesTransform) {
            transformWatchers.push_back(component.get());
        }
    }
}

void Node::NotifyAncestryChanged() {
    // Below an inactive node there is no active one, so the descent can stop here.
    if (isActiveInHierarchy) {
        Notify(&Component::OnAncestryChanged);
        for (std::size_t index = 0; index < children.size(); ++index) {
            children[index]->NotifyAncestryChanged();
        }
    }
}

Vec2 Node::LocalPosition() const {
    return AnchorPoint() + anchoredPosition;
}

void Node::SetLocalPosition(Vec2 position) {
    SetAnchoredPosition(position - AnchorPoint());
}

void Node::SetAnchoredPosition(Vec2 position) {
    if (std::exchange(anchoredPosition, position) != position) {
        InvalidateTransform();
    }
}

void Node::SetLocalRotation(float degrees) {
    if (std::exchange(localRotation, degrees) != degrees) {
        InvalidateTransform();
    }
}

void Node::SetLocalScale(Vec2 scale) {
    if (std::exchange(localScale, scale) != scale) {
        InvalidateTransform();
    }
}

void Node::SetPosition(Vec2 position) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

float Node::Rotation() const {
    return Turn().degrees;
}

void Node::SetRotation(float degrees) {
    if (!parent) {
        SetLocalRotation(degrees);
        return;
    }
    const WorldTurn& above = parent->Turn();
    // Solves the sum in RefreshTransform for the local turn. Under a mirrored parent at 30
    // degrees, a wanted 50 gives (50 - 30) * -1 = -20, and 30 + 20 is 50 again.
    SetLocalRotation((degrees - above.degrees) * TurnDirection(above.invertibleScale));
}

// Multiplies the scales as they are, so a zero stays zero here, unlike in InvertibleWorldScale.
Vec2 Node::WorldScale() const {
    return parent ? parent->WorldScale() * localScale : localScale;
}

Vec2 Node::InverseTransformPoint(Vec2 world) const {
    const Vec2 inParent = parent ? parent->InverseTransformPoint(world) : world;
    // This cache has its own mark, since using it does not refresh the world transform.
    if (std::exchange(isUnturnStale, false)) {
        unturn = Affine::From(LocalPosition(), -localRotation, Vec2(1));
        invertibleScale = NonZero(localScale);
    }
    // Undoes the placement in reverse: first the position, then the turn, then the scale. With
    // position 10, scale 2 and no turn, 14 becomes (14 - 10) / 2 = 2.
    return unturn.ApplyToVector(inParent - unturn.origin) / invertibleScale;
}

void Node::SetSizeDelta(Vec2 delta) {
    if (std::exchange(sizeDelta, delta) != delta) {
        RefreshRect();
    }
}

void Node::SetAnchors(Vec2 min, Vec2 max) {
    if (anchorMin != min || anchorMax != max) {
        anchorMin = min;
        anchorMax = max;
        RefreshRect();
    }
}

void Node::SetPivot(Vec2 value) {
    if (std::exchange(pivot, value) != value) {
        // A new pivot leaves the size alone but moves the children's anchor points, so the refresh
        // must not stop at an equal size.
        RefreshRect(true);
    }
}

void Node::SetOffsets(Vec2 min, Vec2 max) {
    // With pivot 0.5, min (10, 10) and max (30, 50), the position is (20, 30) and the size delta
    // (20, 40).
    SetAnchoredPosition(min + (max - min) * pivot);
    SetSizeDelta(max - min);
}

Vec2 Node::AnchorSpan() const {
    // Zero when both anchors coincide, and sizeDelta is then the whole size. Anchors at 0.25 and
    // 0.75 in a width of 200 span 100.
    return parent ? parent->size * (anchorMax - anchorMin) : Vec2(0);
}

Vec2 Node::AnchorPoint() const {
    if (!parent || (parent->size.x == 0 && parent->size.y == 0)) {
        return {0, 0};
    }
    // Measured from the parent's pivot. In a width of 200 with pivot 0.5, both anchors at 1 give
    // 200 * (1 - 0.5) = 100, the right edge.
    return parent->size * (anchorMin + (anchorMax - anchorMin) * pivot - parent->pivot);
}

void Node::RefreshRect(bool pivotChanged) {
    // Needed even when the size stays the same, as the anchor point may have moved.
    InvalidateTransform();
    const Vec2 newSize = AnchorSpan() + sizeDelta;
    if (std::exchange(size, newSize) == newSize && !pivotChanged) {
        return;
    }
    // The children are laid out before the hooks run, so that OnRectChanged finds the subtree up
    // to date.
    for (std::size_t index = 0; index < children.size(); ++index) {
        children[index]->RefreshRect();
    }
    Notify(&Component::OnRectChanged);
    if (parent) {
        parent->Notify(&Component::OnChildResized);
    }
}

void Node::InvalidateTransform() {
    // Before the early return: this node's own placement may have changed while it was stale.
    isUnturnStale = true;
    // Everything under a stale node is stale already.
    if (std::exchange(isTransformStale, true)) {
        return;
    }
    // By index, like `Notify`, although the hook should only take a note.
    for (std::size_t index = 0; index < transformWatchers.size(); ++index) {
        if (Component& watcher = *transformWatchers[index]; watcher.isLive) {
            Guarded(&watcher, [&] { watcher.OnTransformChanged(); });
        }
    }
    for (const auto& child : children) {
        child->InvalidateTransform();
    }
}

void Node::RefreshTransform() const {
    const Affine local = Affine::From(LocalPosition(), localRotation, localScale);
    if (parent) {
        // Must come before the parent's worldTurn is read below, as that field is taken directly,
        // without a check of its own.
        localToWorld = parent->LocalToWorld() * local;
        const WorldTurn& above = parent->worldTurn;
        worldTurn = {above.degrees + TurnDirection(above.invertibleScale) * localRotation,
                     above.invertibleScale * NonZero(localScale)};
    } else {
        localToWorld = local;
        worldTurn = {localRotation, NonZero(localScale)};
    }
    // From here on the next change notifies the transform watchers again.
    isTransformStale = false;
}
