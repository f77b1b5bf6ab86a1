#pragma once

#include "engine/core/codec.h"
#include "engine/scene/node.h"

/// Finds what the names in a component's fields mean: under the component's own node, then under each of the scopes
/// around it, the nearest first.
class NodeLinker final : public Linker {
public:
    /// `scopes` are ancestors of `own`, outermost first. A null one stands for the whole scene.
    NodeLinker(Node& own, std::span<Node* const> scopes) : own(own), scopes(scopes) {}

    Object* FindObject(const Value& name, Caster cast, const std::type_info& type) const override;
    Object* FindOperator(const Value& binding) const override;
    /// Null where `FindOperator` fails.
    Object* TryFindOperator(std::string_view binding) const;

private:
    /// The first thing that `pick` gets out of a node which the path may mean.
    Object* Search(std::string_view path, const std::function<Object*(Node&)>& pick) const;

    Node& own;
    std::span<Node* const> scopes;
};

/// The parts of "Node/Path:Component.Operation(argument)".
struct BindingText {
    explicit BindingText(std::string_view text);

    /// Whether the object is of the class asked for, and has the operation.
    bool Fits(Object& object) const;
    void CallOn(Object& object) const;

    std::string_view path;
    std::string_view component;
    std::string_view operation;
    std::string_view argument;
};
