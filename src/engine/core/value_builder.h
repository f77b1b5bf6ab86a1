#pragma once

#include "engine/core/value.h"

#include <optional>

/// Puts a tree together from what a parser meets, without recursion, and refuses one that is nested too deep.
class ValueBuilder {
public:
    /// Starts a list or a map.
    void Open(Value container) {
        if (open.size() >= Value::MAX_DEPTH) {
            container.Fail("nested more than " + std::to_string(Value::MAX_DEPTH) + " deep");
        }
        open.push_back({std::move(container)});
    }

    /// Ends the innermost list or map, which is still to be put.
    Value Close() {
        Value container = std::move(open.back().container);
        open.pop_back();
        return container;
    }

    /// Takes an item, or in a map a key and its value in turn.
    void Put(Value value) {
        if (open.empty()) {
            result = std::move(value);
        } else if (Level& level = open.back(); level.container.IsList()) {
            level.container.Add(std::move(value));
        } else if (!level.key) {
            level.key = value.AsText();
        } else {
            level.container.Add(std::move(*level.key), std::move(value));
            level.key.reset();
        }
    }

    /// The map whose key comes next, or null.
    const Value* MapAwaitingKey() const {
        return !open.empty() && open.back().container.IsMap() && !open.back().key ? &open.back().container : nullptr;
    }

    Value TakeResult() { return std::move(result); }

private:
    struct Level {
        Value container;
        std::optional<std::string> key;
    };

    std::vector<Level> open;
    Value result;
};
