/*
 * Works out how far an eased change has come at a share of its time. Only the In form of each
 * family has a formula; Eased splits the enum value into family and form and gets the Out and
 * InOut forms by mirroring and halving the In one. The order of Ease, Family and Form must
 * therefore agree.
 */
#include "engine/animation/ease.h"

#include "engine/core/math.h"

namespace {

/// In the order of `Ease`, where each has an in, an out and an in-out form.
enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back, Bounce };
enum class Form { In, Out, InOut };
constexpr int FORM_COUNT = 3;

constexpr float EXPONENTIAL_RATE = 10;
constexpr float ELASTIC_PERIOD = 0.3f;
/// Each half of an in-out ease covers half the way, so it swings further to overshoot by as much.
constexpr float IN_OUT_SWING = 1.525f;

float ElasticIn(float ratio, float amplitude) {
    // At least 1, since the arcsine below has no value for an argument above 1. The phase then
    // makes the swing end on exactly 1 at ratio 1.
    amplitude = std::max(1.0f, amplitude);
    const float phase = (ratio - 1) * 2 * PI / ELASTIC_PERIOD - std::asin(1 / amplitude);
    return -amplitude * std::exp2(EXPONENTIAL_RATE * (ratio - 1)) * std::sin(phase);
}

// Four parabolas in a row, each lowest at its middle. Ratio 0.5 becomes time 1.375, which falls in
// the arc ending at 2: (1.375 - 1.5)² + 0.75 = 0.765625.
float BounceOut(float ratio) {
    struct Arc {
        float end;
        float middle;
        float peak;
    };
    constexpr float SPAN = 2.75f;
    constexpr std::array<Arc, 4> ARCS{{{1, 0, 0}, {2, 1.5f, 0.75f}, {2.5f, 2.25f, 0.9375f}, {SPAN, 2.625f, 0.984375f}}};

    const float time = std::min(ratio * SPAN, SPAN);
    const Arc& arc = *std::ranges::lower_bound(ARCS, time, {}, &Arc::end);
    return (time - arc.middle) * (time - arc.middle) + arc.peak;
}

float EaseIn(Family family, float ratio, float overshoot) {
    const float squared = ratio * ratio;
    switch (family) {
    case Family::Sine:
        return 1 - std::cos(ratio * PI / 2);
    case Family::Quad:
        return squared;
    case Family::Cubic:
        return squared * ratio;
    case Family::Quart:
        return squared * squared;
    case Family::Quint:
        return squared * squared * ratio;
    case Family::Expo:
        return std::exp2(EXPONENTIAL_RATE * (ratio - 1));
    case Family::Circ:
        return 1 - std::sqrt(1 - squared);
    case Family::Elastic:
        return ElasticIn(ratio, overshoot);
    case Family::Back:
        return squared * ((overshoot + 1) * ratio - overshoot);
    case Family::Bounce:
        return 1 - BounceOut(1 - ratio);
    }
    return ratio;
}

} // namespace

float Eased(Ease ease, float ratio, float overshoot) {
    // Makes both ends exact. By its formula alone, InExpo would start at 2^-10 instead of 0.
    if (ease == Ease::Linear || ratio <= 0 || ratio >= 1) {
        return Clamp01(ratio);
    }
    // Linear comes before InSine and has returned already, so the index starts at 0. OutQuad has
    // index 4: 4 / 3 = 1 is Quad and 4 % 3 = 1 is Out.
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    const auto family = static_cast<Family>(index / FORM_COUNT);
    const auto form = static_cast<Form>(index % FORM_COUNT);
    if (form == Form::In) {
        return EaseIn(family, ratio, overshoot);
    }
    if (form == Form::Out) {
        return 1 - EaseIn(family, 1 - ratio, overshoot);
    }
    const float swing = family == Family::Back ? overshoot * IN_OUT_SWING : overshoot;
    // The second half is the first one turned about the middle. InOutQuad at 0.75 eases 2 - 1.5 =
    // 0.5 to 0.25 and gives 1 - 0.125 = 0.875.
    return ratio < 0.5f ? EaseIn(family, ratio * 2, swing) / 2 : 1 - EaseIn(family, 2 - ratio * 2, swing) / 2;
}
