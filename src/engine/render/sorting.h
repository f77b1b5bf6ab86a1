#pragma once

#include "engine/core/codec.h"
#include "engine/scene/component.h"

/// The layers of assets/config/sorting_layers.yaml. An id is a layer's place, counted from "Default", which is 0.
namespace SortingLayers {

/// Throws for an unknown name.
int IdOf(std::string_view name);
const std::string& NameOf(int id);
/// From back to front.
const std::vector<std::string>& Names();

} // namespace SortingLayers

/// A place in the sort: higher is nearer.
struct SortKey {
    int layer = 0;
    int order = 0;

    auto operator<=>(const SortKey&) const = default;
};

/// A sorting layer as a field, which assets give by name.
struct SortingLayerField {
    std::optional<int> id;
};

template <>
struct Codec<SortingLayerField> : TextCodec<SortingLayerField> {
    static SortingLayerField FromText(const std::string& name) { return {SortingLayers::IdOf(name)}; }
};

/// A component that the draw list looks at.
class DrawElement : public Component {
public:
    enum class Role { Renderer, Mask, Group, Modifier };

    DrawElement* AsDrawElement() final { return this; }
    Role DrawRole() const { return role; }

protected:
    explicit DrawElement(Role role) : role(role) {}

private:
    Role role;
};

/// Something with a sorting layer and an order in it. Equals are drawn in tree order.
class Sortable : public DrawElement {
public:
    void Describe(Fields& fields) override;

    const std::string& SortingLayer() const { return SortingLayers::NameOf(SortingLayerId()); }
    void SetSortingLayer(std::string_view name) { SetSortingLayerId(SortingLayers::IdOf(name)); }
    int SortingLayerId() const { return layer.id.value_or(0); }
    void SetSortingLayerId(int id);
    /// Whether a layer was ever chosen. In a canvas, a renderer with one leaves the tree order for the global sort.
    bool HasSortingLayer() const { return layer.id.has_value(); }
    int SortingOrder() const { return order; }
    void SetSortingOrder(int value);
    SortKey Key() const { return {SortingLayerId(), order}; }

    /// Counts the changes to any layer, order or group setting, as a draw list sorted before them no longer holds.
    static std::uint64_t Changes();

protected:
    static void NoteChange();

    using DrawElement::DrawElement;

private:
    SortingLayerField layer;
    int order = 0;
};

/// Sorts its node and subtree as one thing, at its own layer and order; theirs count only among themselves.
class SortingGroup : public Sortable {
public:
    SortingGroup() : SortingGroup(Mode::Sorted) {}

    void Describe(Fields& fields) override;

    /// Whether this group leaves the groups around it, and their clips, and joins the global sort.
    bool OverridesSorting() const { return overrideSorting; }
    void SetOverrideSorting(bool overrides);
    bool IsInTreeOrder() const { return mode == Mode::TreeOrder; }

protected:
    /// A canvas draws in tree order: a parent, then its children from first to last.
    enum class Mode { Sorted, TreeOrder };

    explicit SortingGroup(Mode mode) : Sortable(Role::Group), mode(mode) {}

private:
    Mode mode;
    bool overrideSorting = false;
};
