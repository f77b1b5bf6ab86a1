#pragma once

#include <array>

/// The entry for so many lives in a list that starts at one life. Stages beyond the list take the first.
template <class Effect, std::size_t COUNT>
Effect EffectOfStage(const std::array<Effect, COUNT>& effects, int lives) {
    return lives >= 1 && lives <= static_cast<int>(COUNT) ? effects[lives - 1] : effects.front();
}
