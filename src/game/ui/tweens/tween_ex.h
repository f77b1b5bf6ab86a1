#pragma once

#include "engine/animation/tween.h"

class Text;

/// Counts a number up or down in a text. Without a convertor the text is the plain number.
namespace TweenEx {

template <class Number>
using Convertor = std::function<std::string(Number)>;

Tween DOTextInt(Ref<Text> text, int initialValue, int finalValue, float duration, Convertor<int> convertor = {});
/// The symbol stands in front of the number.
Tween DOTextInt(Ref<Text> text, int initialValue, int finalValue, std::string symbol, float duration);
Tween DOTextLong(Ref<Text> text, std::int64_t initialValue, std::int64_t finalValue, float duration,
                 Convertor<std::int64_t> convertor = {});
Tween DOTextFloat(Ref<Text> text, float initialValue, float finalValue, float duration,
                  Convertor<float> convertor = {});
Tween DOTextDouble(Ref<Text> text, double initialValue, double finalValue, float duration,
                   Convertor<double> convertor = {});

} // namespace TweenEx
