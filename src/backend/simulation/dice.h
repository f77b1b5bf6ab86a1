#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace backend {

/// Random numbers that depend on nothing but the seed and the occasion, so that the simulation does the same however
/// often it is looked at.
class Dice {
public:
    Dice(std::uint64_t seed, std::initializer_list<std::int64_t> occasion);

    /// Both ends are included.
    std::int64_t Between(std::int64_t lowest, std::int64_t highest);
    int Below(size_t count) { return static_cast<int>(Between(0, static_cast<std::int64_t>(count) - 1)); }
    bool Chance(int percent) { return Between(1, 100) <= percent; }

    template <class List>
    const auto& Pick(const List& list) {
        return list[static_cast<size_t>(Below(list.size()))];
    }

private:
    std::uint64_t Next();

    std::uint64_t state;
};

} // namespace backend
