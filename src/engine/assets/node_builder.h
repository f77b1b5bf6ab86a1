#pragma once

#include "engine/assets/blueprint.h"
#include "engine/scene/component.h"

/// Makes nodes from blueprints without waking them: first all the nodes and components, then their fields, so that a
/// reference may point anywhere in the tree.
class NodeBuilder {
public:
    using ErrorHandler = std::function<void(const ValueError&)>;

    /// Without a handler, the first broken component throws, and nothing is left of what was being built.
    explicit NodeBuilder(ErrorHandler onError = {}) : onError(std::move(onError)) {}

    Ref<Node> Build(const Blueprint& blueprint, const AnyNode& parent);
    /// Builds the children of a scene's blueprint, which can all refer to each other.
    std::vector<Ref<Node>> BuildScene(const Blueprint& scene, const AnyNode& parent);

    /// An inactive node outside the scene, under which nothing wakes.
    static std::shared_ptr<Node> CreateShelf();

private:
    std::vector<Ref<Node>> BuildAll(std::span<const Blueprint> blueprints, const AnyNode& parent);
    static Ref<Node> CreateTree(const Blueprint& blueprint, const AnyNode& parent);
    void FillTree(const Blueprint& blueprint, Node& node);

    ErrorHandler onError;
    std::vector<Node*> scopes;
};
