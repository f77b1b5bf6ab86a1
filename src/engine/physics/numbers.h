#pragma once

#include "engine/core/math.h"

#include <stdexcept>

// The solver aborts on numbers that it cannot work with, so every number is checked on its way there.

/// Finite, and small enough to be squared and summed.
inline bool IsSimulable(float number) {
    constexpr float LARGEST = 1e9f;
    return std::abs(number) <= LARGEST;
}
inline bool IsSimulable(Vec2 vector) {
    return IsSimulable(vector.x) && IsSimulable(vector.y);
}

template <class T>
T Simulable(T value) {
    if (!IsSimulable(value)) {
        throw std::invalid_argument("Physics needs a finite number");
    }
    return value;
}

/// From the solver's vector.
template <class Vector>
Vec2 ToVec2(const Vector& vector) {
    return {vector.x, vector.y};
}
