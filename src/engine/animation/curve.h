#pragma once

#include "engine/animation/ease.h"
#include "engine/core/codecs.h"

#include <initializer_list>

/// A number that changes over time, given by keyframes. Before the first key and after the last it stays level.
/// In assets it is a number (a constant), an ease's name (from 0 to 1 in one unit of time), or a list of keys
/// `[time, value]` or `[time, value, ease]`, such as `[[0, 0], [0.2, 1, OutQuad], [1, 0]]`.
class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        /// How the curve arrives here from the key before.
        Ease ease = Ease::Linear;

        bool operator==(const Key&) const = default;
    };

    Curve() = default;
    Curve(std::initializer_list<Key> keys) : Curve(std::vector(keys)) {}
    /// The keys may come in any order; two at the same time make a step.
    explicit Curve(std::vector<Key> keys);
    static Curve Constant(float value) { return {{0, value}}; }
    static Curve FromEase(Ease ease) { return {{0, 0}, {1, 1, ease}}; }

    /// 0 for a curve without keys.
    float Evaluate(float time) const;
    bool IsEmpty() const { return keys.empty(); }
    /// The time of the last key.
    float Duration() const { return keys.empty() ? 0 : keys.back().time; }
    const std::vector<Key>& Keys() const { return keys; }

    bool operator==(const Curve&) const = default;

private:
    std::vector<Key> keys;
};

template <>
struct Codec<Curve> {
    static void Read(Curve& target, const Value& value, const Coding& coding);
};
