#pragma once

#include "engine/assets/node_builder.h"
#include "engine/core/yaml.h"

/// Builds and wakes the nodes of a text that is written like a prefab.
inline Ref<Node> BuildNodes(std::string_view yaml, const AnyNode& parent = nullptr) {
    const Ref<Node> root = NodeBuilder().Build(Blueprint::From(Yaml::Parse(yaml, "inline.yaml"), "Root"), parent);
    root->Wake();
    return root;
}
