/*
 * Turns the written form of a call into a target object and its text, and runs that call on
 * demand. The target is looked up once, when the binding is found or read from an asset, while the
 * text is handed to BindingText anew at each call. A clone skips the lookup and carries target and
 * text over as two parts, whose keys must be the same in Read and Write.
 */
#include "engine/scene/binding.h"

#include "engine/core/log.h"
#include "engine/scene/node_linker.h"

namespace {

/// Outermost first.
std::vector<Node*> AncestorsOf(const Node& node) {
    std::vector<Node*> ancestors;
    for (Node* above = node.ParentPointer(); above; above = above->ParentPointer()) {
        // Inserting at the front reverses the climb: for A/B/C, seen from C, the list is A, B. The
        // node itself is not in it.
        ancestors.insert(ancestors.begin(), above);
    }
    return ancestors;
}

} // namespace

Binding::Binding(Ref<Object> target, std::string_view text) : target(std::move(target)), text(text) {}

Binding Binding::Find(const AnyNode& from, const Value& text) {
    return {NodeLinker(*from, AncestorsOf(*from)).FindOperator(text), text.AsText()};
}

Binding Binding::TryFind(const AnyNode& from, const Value& text) {
    return {NodeLinker(*from, AncestorsOf(*from)).TryFindOperator(text.AsText()), text.AsText()};
}

void Binding::operator()() const {
    if (Object* object = target.Get()) {
        // Copied, as the operation may replace this binding.
        Guarded(object, [object, call = text] { BindingText(call).CallOn(*object); });
    }
}

void Codec<Binding>::Read(Binding& target, const Value& value, const Coding& coding) {
    if (coding.IsClone()) {
        ReadValue(target.target, value["target"], coding);
        target.text = value["text"].AsText();
    } else {
        target = value.IsNull() ? Binding() : Binding(coding.Links().FindOperator(value), value.AsText());
    }
}

Value Codec<Binding>::Write(const Binding& source, const Coding& coding) {
    Value parts;
    if (coding.IsClone()) {
        parts.Add("target", WriteValue(source.target, coding));
        parts.Add("text", source.text);
    }
    return parts;
}
