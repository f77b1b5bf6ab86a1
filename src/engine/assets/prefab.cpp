/*
 * Makes copies of node trees from two sources: NodeBuilder builds them from a prefab's blueprint,
 * and Cloner copies a living subtree. Both ways end in PrepareAndWake, which lets the caller
 * change the copy before it wakes. Templates take the first way but stay unwoken under an inactive
 * shelf, one for each blueprint.
 */
#include "engine/assets/prefab.h"

#include "engine/assets/asset_index.h"
#include "engine/assets/node_builder.h"
#include "engine/core/per_run.h"

namespace {

struct Templates {
    std::shared_ptr<Node> shelf = NodeBuilder::CreateShelf();
    std::map<const Blueprint*, Ref<Node>> byBlueprint;
};

PerRun<Templates> templates;

/// Copies a subtree: first its nodes and components, then their fields.
class Cloner final : public Linker {
public:
    Ref<Node> Clone(Node& original, const AnyNode& parent) {
        const Ref<Node> copy = CopyTree(original, parent);
        const Coding coding{.format = Coding::Format::Clone, .linker = this};
        // CopyTree must have finished by now: a field may refer to any object in the subtree, and
        // CopyOf can only redirect to copies that are already in the map.
        for (Object* component : components) {
            ReadValue(*copies.at(component), WriteValue(*component, coding), coding);
        }
        return copy;
    }

    Object* CopyOf(Object* original) const override {
        const auto copy = copies.find(original);
        // An object outside the subtree has no copy, so the clone goes on referring to the
        // original.
        return copy != copies.end() ? copy->second : original;
    }

private:
    Ref<Node> CopyTree(Node& original, const AnyNode& parent) {
        const Ref<Node> copy = Node::Create(original.Name(), parent);
        copies[&original] = copy.Get();
        // Noted before the children are walked. When a node is cloned under itself, the new copy
        // is already among its children, and without this the copying would never end.
        made.insert(copy.Get());
        CopySettings(original, *copy);
        for (const auto& component : original.ComponentList()) {
            copy->Attach(CopyComponent(*component));
        }
        for (const Ref<Node>& child : original.Children()) {
            // The copy may be going into its own original.
            if (!made.contains(child.Get())) {
                CopyTree(*child, copy);
            }
        }
        return copy;
    }

    // These belong to the node and not to a component, so the pass over the fields does not carry
    // them. A setting left out here is lost in clones.
    static void CopySettings(const Node& original, Node& copy) {
        copy.SetActive(original.IsActiveSelf());
        copy.SetTag(original.Tag());
        copy.SetLayer(original.Layer());
        copy.SetAnchors(original.AnchorMin(), original.AnchorMax());
        copy.SetPivot(original.Pivot());
        copy.SetSizeDelta(original.SizeDelta());
        copy.SetAnchoredPosition(original.AnchoredPosition());
        copy.SetLocalRotation(original.LocalRotation());
        copy.SetLocalScale(original.LocalScale());
    }

    std::shared_ptr<Component> CopyComponent(Component& original) {
        // `typeid` of the reference gives the component's actual class, so the copy is made as
        // that class and not as a plain Component.
        const RegisteredType* type = RegisteredType::Of(typeid(original));
        if (!type) {
            throw std::logic_error(original.DebugName() + " must be registered to be cloned");
        }
        const auto copy = std::static_pointer_cast<Component>(type->Create());
        copy->SetEnabled(original.IsEnabled());
        copies[&original] = copy.get();
        components.push_back(&original);
        return copy;
    }

    std::unordered_map<Object*, Object*> copies;
    std::unordered_set<Node*> made;
    std::vector<Object*> components;
};

Ref<Node> PrepareAndWake(const Ref<Node>& copy, const Preparation& prepare) {
    if (prepare) {
        prepare(*copy);
    }
    copy->Wake();
    return copy;
}

} // namespace

// Keeps the address of the index's own string, which must therefore outlive the handle. Equality
// compares these addresses, not the texts.
Prefab::Prefab(std::string_view path) : file(path.empty() ? nullptr : &AssetIndex::Of("prefabs").Get(path)) {}

bool Prefab::Exists(std::string_view path) {
    return AssetIndex::Of("prefabs").Find(path) != nullptr;
}

std::string Prefab::Path() const {
    return file ? *file : "";
}

const std::string& Prefab::Name() const {
    return GetBlueprint().name;
}

const Blueprint& Prefab::GetBlueprint() const {
    if (!file) {
        throw std::invalid_argument("Used an empty prefab");
    }
    return Blueprint::OfPrefab(*file);
}

Ref<Node> Prefab::Template() const {
    const Blueprint& blueprint = GetBlueprint();
    // The reference is into the map, so assigning it below stores the template. If the build
    // throws, the entry stays empty and the next call builds again.
    Ref<Node>& node = templates->byBlueprint[&blueprint];
    if (!node) {
        node = NodeBuilder().Build(blueprint, templates->shelf.get());
    }
    return node;
}

Ref<Node> Instantiate(const Prefab& prefab, const AnyNode& parent, const Preparation& prepare) {
    // This builder has no error handler, so a broken component throws before anything is prepared
    // or woken.
    return PrepareAndWake(NodeBuilder().Build(prefab.GetBlueprint(), parent), prepare);
}

Ref<Node> Instantiate(const AnyNode& original, const AnyNode& parent, const Preparation& prepare) {
    return PrepareAndWake(Cloner().Clone(*original, parent), prepare);
}

Ref<Node> InstantiateAt(const Prefab& prefab, Vec2 position, const AnyNode& parent) {
    // Set in the preparation, so the components already find the node at its place when they wake.
    return Instantiate(prefab, parent, [position](Node& copy) { copy.SetPosition(position); });
}

void ThrowMissingComponent(const Node& node, const std::type_info& type) {
    throw std::logic_error(fmt::format("{} has no {}", node.Path(), TypeName(type)));
}
