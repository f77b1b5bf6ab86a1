/*
 * Counts by moving a ratio from 0 to 1 and working out the number for each step. All the public
 * functions lead to Count, which differs only in the type of number. Between does the arithmetic
 * in double, and the convertor, if there is one, makes the text.
 */
#include "game/ui/tweens/tween_ex.h"

#include "engine/core/numbers.h"
#include "engine/text/text.h"

namespace TweenEx {

namespace {

template <class Number>
Number Between(Number from, Number to, float ratio) {
    // Returns the target itself, because a large 64-bit number may not survive the way through
    // double: 9007199254740993 would come out as 9007199254740992.
    if (ratio == 1) {
        return to;
    }
    // Unclamped, so an ease that overshoots shows it: from 0 to 100, a ratio of 1.1 gives 110.
    const double value = LerpUnclamped(static_cast<double>(from), static_cast<double>(to), ratio);
    if constexpr (std::integral<Number>) {
        // Whole numbers are rounded and not cut off: from 0 to 10, a ratio of 0.26 gives 2.6 and
        // shows 3.
        return static_cast<Number>(Numbers::ToInt64(Numbers::Round(value)));
    } else {
        return static_cast<Number>(value);
    }
}

template <class Number>
Tween Count(const Ref<Text>& text, Number from, Number to, float duration, Convertor<Number> convertor) {
    // The lambda copies what it needs, since it runs long after this call has returned.
    return Tween::Value(text, 0.0f, 1.0f, duration, [=](float ratio) {
        const Number value = Between(from, to, ratio);
        text->SetText(convertor ? convertor(value) : fmt::format("{}", value));
    });
}

} // namespace

Tween DOTextInt(Ref<Text> text, int initialValue, int finalValue, float duration, Convertor<int> convertor) {
    return Count(text, initialValue, finalValue, duration, std::move(convertor));
}

Tween DOTextInt(Ref<Text> text, int initialValue, int finalValue, std::string symbol, float duration) {
    // The symbol joins without a space: "x" and 12 give "x12".
    return DOTextInt(text, initialValue, finalValue, duration,
                     [symbol](int value) { return symbol + std::to_string(value); });
}

Tween DOTextLong(Ref<Text> text, std::int64_t initialValue, std::int64_t finalValue, float duration,
                 Convertor<std::int64_t> convertor) {
    return Count(text, initialValue, finalValue, duration, std::move(convertor));
}

Tween DOTextFloat(Ref<Text> text, float initialValue, float finalValue, float duration, Convertor<float> convertor) {
    return Count(text, initialValue, finalValue, duration, std::move(convertor));
}

Tween DOTextDouble(Ref<Text> text, double initialValue, double finalValue, float duration,
                   Convertor<double> convertor) {
    return Count(text, initialValue, finalValue, duration, std::move(convertor));
}

} // namespace TweenEx
