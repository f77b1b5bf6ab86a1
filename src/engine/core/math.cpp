/*
 * Does the vector, colour and transform arithmetic behind the header's declarations, without any
 * shared state.
 */
#include "engine/core/math.h"

#include <charconv>

Vec2 Normalized(Vec2 vector) {
    constexpr float SHORTEST = 1e-5f;
    const float length = Length(vector);
    return length > SHORTEST ? vector / length : Vec2(0);
}

float AngleOf(Vec2 vector) {
    return std::atan2(vector.y, vector.x) * RAD_TO_DEG;
}

Vec2 MoveTowards(Vec2 from, Vec2 to, float maxDistance) {
    // Returns the target itself once it is within reach, so a repeated move neither overshoots nor
    // stops just short.
    return Distance(from, to) <= maxDistance ? to : from + Normalized(to - from) * maxDistance;
}

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 4 && text.size() != 7 && text.size() != 9)) {
        return std::nullopt;
    }
    text.remove_prefix(1);
    // One digit is divided by 15, two by 255: the 8 of "#f80" gives 8 / 15, the same as 88 in the
    // long form. Alpha stays 1 when its digits are absent.
    const std::size_t digits = text.size() == 3 ? 1 : 2;
    Color color;
    for (float* channel : {&color.r, &color.g, &color.b, &color.a}) {
        if (text.empty()) {
            break;
        }
        unsigned value = 0;
        if (std::from_chars(text.data(), text.data() + digits, value, 16).ptr != text.data() + digits) {
            return std::nullopt;
        }
        *channel = static_cast<float>(value) / (digits == 1 ? 15.0f : 255.0f);
        text.remove_prefix(digits);
    }
    return color;
}

Affine Affine::Turned(Vec2 position, float degrees, Vec2 scale) {
    const float cosine = std::cos(degrees * DEG_TO_RAD);
    const float sine = std::sin(degrees * DEG_TO_RAD);
    // Scales first, then turns: 90 degrees with scale (2, 1) takes (1, 0) to (0, 2) from the
    // position.
    return {{cosine * scale.x, sine * scale.x}, {-sine * scale.y, cosine * scale.y}, position};
}

Rect Affine::Apply(const Rect& rect) const {
    return Rect::FromCenter(Apply(rect.Center()), glm::abs(xAxis * rect.Width()) + glm::abs(yAxis * rect.Height()));
}
