/*
 * Makes a repeatable stream of numbers from a seed, into which the parts of the occasion are mixed
 * one after another, so their order counts.
 */
#include "backend/simulation/dice.h"

namespace backend {

Dice::Dice(std::uint64_t seed, std::initializer_list<std::int64_t> occasion) : state(seed) {
    for (const std::int64_t part : occasion) {
        state = Next() ^ static_cast<std::uint64_t>(part);
    }
}

// Takes a remainder: between 1 and 6, a draw of 14 gives 1 + 14 % 6 = 3. The highest must not be
// below the lowest, as a range of no numbers would divide by zero.
std::int64_t Dice::Between(std::int64_t lowest, std::int64_t highest) {
    return lowest + static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(highest - lowest + 1));
}

/// SplitMix64.
std::uint64_t Dice::Next() {
    state += 0x9E3779B97F4A7C15;
    std::uint64_t mixed = (state ^ (state >> 30)) * 0xBF58476D1CE4E5B9;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EB;
    return mixed ^ (mixed >> 31);
}

} // namespace backend
