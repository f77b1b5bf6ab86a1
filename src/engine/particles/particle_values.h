#pragma once

#include "engine/core/codecs.h"

#include <vector>

/// A value that each particle draws for itself. In assets it is one number or `[min, max]`.
struct FloatRange {
    FloatRange() = default;
    FloatRange(float constant) : min(constant), max(constant) {}
    FloatRange(float min, float max) : min(min), max(max) {}

    FloatRange operator*(float factor) const { return {min * factor, max * factor}; }
    bool operator==(const FloatRange&) const = default;

    float min = 0;
    float max = 0;
};

DECLARE_CODEC(FloatRange);

/// The value at `ratio`, from 0 to 1, along evenly spaced keys; `absent` when there are none.
template <class T>
T SampleKeys(const std::vector<T>& keys, float ratio, T absent) {
    if (keys.empty()) {
        return absent;
    }
    const float position = Clamp01(ratio) * static_cast<float>(keys.size() - 1);
    const auto index = static_cast<size_t>(position);
    return LerpUnclamped(keys[index], keys[std::min(index + 1, keys.size() - 1)], position - static_cast<float>(index));
}
