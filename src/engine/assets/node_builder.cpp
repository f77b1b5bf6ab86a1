/*
 * Builds trees in two passes over the same blueprints: CreateTree makes the nodes and components,
 * then FillTree reads the fields through a linker. The second pass pairs blueprints with nodes and
 * components by index, so both passes must keep the same order. The stack of scopes is shared by
 * the recursive calls of FillTree, and Build and BuildScene reset it before they start.
 */
#include "engine/assets/node_builder.h"

#include "engine/core/fields.h"
#include "engine/scene/node_linker.h"

namespace {

void Place(Node& node, const Blueprint& blueprint) {
    Vec2 sizeDelta = blueprint.size;
    Vec2 position = blueprint.at;
    for (const int axis : {0, 1}) {
        // Where the anchors differ, the margins replace the size. Margins of 10 and 30 with a
        // pivot of 0.5 give a size delta of -40 and move the position by 10 - 40 * 0.5 = -10.
        if (blueprint.anchors.min[axis] != blueprint.anchors.max[axis]) {
            sizeDelta[axis] = -blueprint.margin.min[axis] - blueprint.margin.max[axis];
            position[axis] += blueprint.margin.min[axis] + sizeDelta[axis] * blueprint.pivot[axis];
        }
    }
    node.SetAnchors(blueprint.anchors.min, blueprint.anchors.max);
    node.SetPivot(blueprint.pivot);
    node.SetSizeDelta(sizeDelta);
    node.SetAnchoredPosition(position);
    node.SetLocalRotation(blueprint.rotation);
    node.SetLocalScale(blueprint.scale);
}

} // namespace

Ref<Node> NodeBuilder::Build(const Blueprint& blueprint, const AnyNode& parent) {
    // A build that threw may have left scopes behind, because FillTree pops them only on its
    // normal way out.
    scopes.clear();
    return BuildAll({&blueprint, 1}, parent).front();
}

std::vector<Ref<Node>> NodeBuilder::BuildScene(const Blueprint& scene, const AnyNode& parent) {
    scopes = {parent.Get()};
    return BuildAll(scene.children, parent);
}

std::shared_ptr<Node> NodeBuilder::CreateShelf() {
    const auto shelf = std::make_shared<Node>();
    shelf->SetActive(false);
    return shelf;
}

std::vector<Ref<Node>> NodeBuilder::BuildAll(std::span<const Blueprint> blueprints, const AnyNode& parent) {
    std::vector<Ref<Node>> roots;
    for (const Blueprint& blueprint : blueprints) {
        roots.push_back(CreateTree(blueprint, parent));
    }
    try {
        for (std::size_t index = 0; index < roots.size(); ++index) {
            FillTree(blueprints[index], *roots[index]);
        }
    } catch (...) {
        // Destroys all the roots, including those already filled, before the error goes on to the
        // caller.
        std::ranges::for_each(roots, DestroyImmediate);
        throw;
    }
    return roots;
}

Ref<Node> NodeBuilder::CreateTree(const Blueprint& blueprint, const AnyNode& parent) {
    const Ref<Node> node = Node::Create(blueprint.name, parent);
    node->SetActive(blueprint.isActive);
    node->SetTag(blueprint.tag);
    node->SetLayer(blueprint.layer);
    Place(*node, blueprint);
    for (const ComponentBlueprint& planned : blueprint.components) {
        auto component = std::static_pointer_cast<Component>(planned.type->Create());
        // While it has no node, this cannot wake it.
        component->SetEnabled(planned.isEnabled);
        node->Attach(std::move(component));
    }
    for (const Blueprint& child : blueprint.children) {
        CreateTree(child, node);
    }
    return node;
}

void NodeBuilder::FillTree(const Blueprint& blueprint, Node& node) {
    const NodeLinker linker(node, scopes);
    const Coding coding{.format = Coding::Format::Asset, .linker = &linker};
    for (std::size_t index = 0; index < blueprint.components.size(); ++index) {
        const ComponentBlueprint& planned = blueprint.components[index];
        try {
            // The index fits because CreateTree attached the components in the blueprint's order.
            ReadValue<Object>(*node.ComponentList()[index], planned.fields, coding);
        } catch (const ValueError& error) {
            if (!onError) {
                throw error.Within(planned.type->name);
            }
            // With a handler, the loop goes on to the next component, and the broken one stays on
            // its node.
            onError(error.Within(planned.type->name));
        }
    }

    // Pushed only after the node's own components are read: those see the outer scopes, while the
    // children see this one as well.
    if (blueprint.isScope) {
        scopes.push_back(&node);
    }
    for (std::size_t index = 0; index < blueprint.children.size(); ++index) {
        FillTree(blueprint.children[index], *node.ChildList()[index]);
    }
    if (blueprint.isScope) {
        scopes.pop_back();
    }
}
