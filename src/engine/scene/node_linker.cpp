/*
 * Turns the names and operation bindings in a component's fields into nodes and components. A
 * binding is first cut up by BindingText; its path, if it has one, goes through the same search as
 * an object name, from the own node out through the scopes. One listing of operations serves both
 * to test an object and to run the call, told apart by a null argument. The pieces are views into
 * the binding's text, which must outlive them.
 */
#include "engine/scene/node_linker.h"

#include "engine/core/fields.h"
#include "engine/scene/scene.h"

namespace {

/// Looks for one operation among those that an object lists, and lets it run if it has an argument for it.
class OperationFinder final : public Fields {
public:
    OperationFinder(Object& object, std::string_view wanted, const Value* argument)
        : wanted(wanted), argument(argument) {
        if (auto* node = dynamic_cast<Node*>(&object)) {
            Operation("Show", [node] { node->SetActive(true); });
            Operation("Hide", [node] { node->SetActive(false); });
            Operation("Destroy", [node] { Destroy(node); });
        } else {
            object.Describe(*this);
        }
    }

    bool isFound = false;

private:
    // Null keeps the operation from running, so a finder without an argument only tests for it.
    // The exchange hands the argument to the first match alone, so a name listed twice runs once.
    const Value* Offer(std::string_view operation) override {
        return operation == wanted && !std::exchange(isFound, true) ? argument : nullptr;
    }

    std::string_view wanted;
    const Value* argument;
};

/// A component that passes the test, or else the node itself if that does.
template <class Test>
Object* OnNode(Node& node, const Test& test) {
    for (const auto& component : node.ComponentList()) {
        if (test(*component)) {
            return component.get();
        }
    }
    return test(node) ? &node : nullptr;
}

// Depth first, each node before its children, inactive ones included.
template <class Test>
Object* InSubtree(Node& node, const Test& test) {
    Object* found = OnNode(node, test);
    for (auto child = node.ChildList().begin(); !found && child != node.ChildList().end(); ++child) {
        found = InSubtree(**child, test);
    }
    return found;
}

/// Follows a path that starts with "." or "..".
Node* FollowRelative(Node* node, std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    if (step != "." && step != "..") {
        return node->Find(path).Get();
    }
    // For "../A/B" this steps to the parent and goes on with "A/B"; above a root the result is
    // null.
    Node* next = step == "." ? node : node->ParentPointer();
    return next && slash != path.npos ? FollowRelative(next, path.substr(slash + 1)) : next;
}

} // namespace

Object* NodeLinker::Search(std::string_view path, const std::function<Object*(Node&)>& pick) const {
    const auto pickFrom = [&pick](Node* node) { return node ? pick(*node) : nullptr; };
    if (path.starts_with('.')) {
        return pickFrom(FollowRelative(&own, path));
    }
    const auto searchUnder = [&](Node* scope) {
        Object* found = pickFrom((scope ? scope->Find(path) : Scene::Find(path)).Get());
        // Find looks only below the scope, so the scope's own name is tried last.
        return !found && scope && scope->Name() == path ? pick(*scope) : found;
    };
    Object* found = searchUnder(&own);
    for (auto scope = scopes.rbegin(); !found && scope != scopes.rend(); ++scope) {
        found = searchUnder(*scope);
    }
    return found;
}

Object* NodeLinker::FindObject(const Value& name, Caster cast, const std::type_info& type) const {
    const std::string& path = name.AsText();
    const auto fits = [cast](Object& object) { return cast(&object) != nullptr; };
    Object* found = Search(path, [&](Node& node) { return OnNode(node, fits); });
    if (!found) {
        // Runs after every scope has failed, so a node in an outer scope that fits by itself beats
        // a nearer one that only has a match deeper down.
        found = Search(path, [&](Node& node) { return InSubtree(node, fits); });
    }
    if (!found) {
        const bool exists = Search(path, [](Node& node) { return &node; }) != nullptr;
        name.Fail(exists ? fmt::format("the node \"{}\" has no {}", path, TypeName(type))
                         : fmt::format("there is no node \"{}\"", path));
    }
    return found;
}

Object* NodeLinker::TryFindOperator(std::string_view binding) const {
    const BindingText text(binding);
    const auto fits = [&text](Object& object) { return text.Fits(object); };
    if (!text.path.empty()) {
        return Search(text.path, [&](Node& node) { return OnNode(node, fits); });
    }
    // A component anywhere above comes before the operations that the own node has like every other.
    for (Node* node = &own; node; node = node->ParentPointer()) {
        if (Object* found = OnNode(*node, fits); found && found != node) {
            return found;
        }
    }
    return fits(own) ? &own : nullptr;
}

Object* NodeLinker::FindOperator(const Value& binding) const {
    Object* found = TryFindOperator(binding.AsText());
    if (!found) {
        binding.Fail(fmt::format("there is no operation \"{}\"", binding.AsText()));
    }
    return found;
}

BindingText::BindingText(std::string_view text) {
    // Cut off first, so that a dot or colon in the argument does not count as a separator. In
    // "Panel:Door.Open(1.5)" the bracket is at 15 and the size is 20, which leaves 3 characters.
    if (const std::size_t bracket = text.find('('); bracket != text.npos && text.ends_with(')')) {
        argument = text.substr(bracket + 1, text.size() - bracket - 2);
        text = text.substr(0, bracket);
    }
    // A first colon that begins "::" belongs to a class name, so "a::Door.Open" has no path.
    if (const std::size_t colon = text.find(':'); colon != text.npos && !text.substr(colon).starts_with("::")) {
        path = text.substr(0, colon);
        text = text.substr(colon + 1);
    }
    if (const std::size_t dot = text.find('.'); dot != text.npos) {
        component = text.substr(0, dot);
        text = text.substr(dot + 1);
    }
    operation = text;
}

bool BindingText::Fits(Object& object) const {
    if (!component.empty()) {
        const RegisteredType* ownType = RegisteredType::Of(typeid(object));
        const bool isNamed = ownType && ownType->IsNamed(component);
        // A name other than the object's own is looked up among the component types, so a base
        // class fits too if the cast succeeds.
        const RegisteredType* base =
            isNamed ? ownType : RegisteredType::Find(std::string(component), &CastTo<Component>);
        if (!base || !base->cast(&object)) {
            return false;
        }
    }
    return OperationFinder(object, operation, nullptr).isFound;
}

void BindingText::CallOn(Object& object) const {
    // "Open" and "Open()" both give an empty value here, not a null pointer, so the operation
    // still runs.
    const Value given = argument.empty() ? Value() : Value::Scalar(std::string(argument));
    OperationFinder(object, operation, &given);
}
