#pragma once

#include "engine/core/fields.h"
#include "engine/scene/node.h"

/// A call of a component's operation that an asset set up, for a button's tap or a clip's event. It is written
/// "Node/Path:Component.Operation(argument)", and all but the operation may be left out. Without a node, the operation
/// is looked for on the own node and then on each one above it. Every node has "Show", "Hide" and "Destroy".
class Binding {
public:
    Binding() = default;
    Binding(Ref<Object> target, std::string_view text);

    /// Binds a text as seen from a node. Throws `ValueError` when there is no such operation.
    static Binding Find(const AnyNode& from, const Value& text);
    /// The same, but empty when there is none.
    static Binding TryFind(const AnyNode& from, const Value& text);

    explicit operator bool() const { return static_cast<bool>(target); }
    /// Does nothing when empty or when the target is gone. An exception is logged and ends only the operation.
    void operator()() const;

private:
    friend struct Codec<Binding>;

    Ref<Object> target;
    std::string text;
};

template <>
struct Codec<Binding> : Composite {
    static void Read(Binding& target, const Value& value, const Coding& coding);
    static Value Write(const Binding& source, const Coding& coding);
};
