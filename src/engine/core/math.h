#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

/// The game is flat: positions and scales have two axes, and a rotation is degrees counter-clockwise. y is up.
using Vec2 = glm::vec2;

inline constexpr float PI = std::numbers::pi_v<float>;
inline constexpr float DEG_TO_RAD = PI / 180;
inline constexpr float RAD_TO_DEG = 180 / PI;

inline float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}
/// Unlike `std::clamp` it accepts crossed bounds, where the lower one is tested first.
template <class T>
T Clamp(T value, std::type_identity_t<T> lowest, std::type_identity_t<T> highest) {
    return value < lowest ? lowest : highest < value ? highest : value;
}
template <class T>
T LerpUnclamped(T from, std::type_identity_t<T> to, float ratio) {
    return from + (to - from) * ratio;
}
template <class T>
T Lerp(T from, std::type_identity_t<T> to, float ratio) {
    return LerpUnclamped(from, to, Clamp01(ratio));
}
inline float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}
/// The value wrapped into [0, length).
inline float Repeat(float value, float length) {
    return value - std::floor(value / length) * length;
}
/// The shortest turn from one angle to another.
inline float DeltaAngle(float from, float to) {
    return Repeat(to - from + 180, 360) - 180;
}

inline float Length(Vec2 vector) {
    return glm::length(vector);
}
inline float Distance(Vec2 from, Vec2 to) {
    return glm::distance(from, to);
}
/// Zero for a vector that is too short to have a direction.
Vec2 Normalized(Vec2 vector);
inline Vec2 Rotated(Vec2 vector, float degrees);
/// Degrees from the positive x axis.
float AngleOf(Vec2 vector);
Vec2 MoveTowards(Vec2 from, Vec2 to, float maxDistance);

/// Straight (not premultiplied) colour, white by default.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color White() { return {}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    /// Reads "#rgb", "#rrggbb" or "#rrggbbaa".
    static std::optional<Color> Parse(std::string_view text);

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    constexpr Color operator+(Color other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    constexpr Color operator-(Color other) const { return *this + other * -1.0f; }
    bool operator==(const Color&) const = default;
};

/// An upright rectangle.
struct Rect {
    Vec2 min;
    Vec2 max;

    static Rect FromCenter(Vec2 center, Vec2 size) { return {center - size / 2.0f, center + size / 2.0f}; }

    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) / 2.0f; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    bool Overlaps(const Rect& other) const {
        return other.max.x >= min.x && other.min.x <= max.x && other.max.y >= min.y && other.min.y <= max.y;
    }
    Rect Union(const Rect& other) const { return {glm::min(min, other.min), glm::max(max, other.max)}; }
    Rect Intersection(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
    bool operator==(const Rect&) const = default;
};

/// Takes points from one space to another: where its two axes and its origin lie there.
struct Affine {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin;

    /// Upright transforms, the common case, take no call.
    static Affine From(Vec2 position, float degrees, Vec2 scale) {
        return degrees == 0 ? Affine{{scale.x, 0}, {0, scale.y}, position} : Turned(position, degrees, scale);
    }
    static Affine Turned(Vec2 position, float degrees, Vec2 scale);

    Vec2 ApplyToVector(Vec2 vector) const {
        return {xAxis.x * vector.x + yAxis.x * vector.y, xAxis.y * vector.x + yAxis.y * vector.y};
    }
    Vec2 Apply(Vec2 point) const {
        return {xAxis.x * point.x + yAxis.x * point.y + origin.x, xAxis.y * point.x + yAxis.y * point.y + origin.y};
    }
    /// The upright rectangle around the image of a rectangle.
    Rect Apply(const Rect& rect) const;
    /// First `inner`, then this.
    Affine operator*(const Affine& inner) const {
        return {ApplyToVector(inner.xAxis), ApplyToVector(inner.yAxis), Apply(inner.origin)};
    }
    bool operator==(const Affine&) const = default;
};

inline Vec2 Rotated(Vec2 vector, float degrees) {
    return Affine::From({}, degrees, Vec2(1)).ApplyToVector(vector);
}
