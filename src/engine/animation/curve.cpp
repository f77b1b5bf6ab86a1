#include "engine/animation/curve.h"

#include "engine/core/math.h"

Curve::Curve(std::vector<Key> keys) : keys(std::move(keys)) {
    std::ranges::stable_sort(this->keys, {}, &Key::time);
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0;
    }
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) {
        return next->value;
    }
    const Key& previous = *std::prev(next);
    if (next == keys.end()) {
        return previous.value;
    }
    return LerpUnclamped(previous.value, next->value, Eased(next->ease, InverseLerp(previous.time, next->time, time)));
}
