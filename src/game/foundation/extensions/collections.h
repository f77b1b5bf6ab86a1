#pragma once

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <utility>

#include "engine/core/named_enum.h"
#include "engine/core/random.h"

/// Shuffles, picks and small moves on vectors and arrays. An index outside the list throws std::out_of_range.
namespace Extensions {

/// Does nothing for a negative index.
template <class List>
void Swap(List& list, int firstIndex, int secondIndex) {
    if (firstIndex >= 0 && secondIndex >= 0 && firstIndex != secondIndex) {
        using std::swap;
        swap(list.at(firstIndex), list.at(secondIndex));
    }
}

/// Shuffles the first `limit` elements. A seed always gives the same order for a length.
template <class List>
void Shuffle(List& list, int limit, int seed) {
    SeededRandom generator(seed);
    for (int count = limit; count > 1; --count) {
        Swap(list, generator.Next(count), count - 1);
    }
}

template <class List>
void Shuffle(List& list, int seed) {
    Shuffle(list, static_cast<int>(list.size()), seed);
}

/// As Shuffle, but each position takes part with a chance of `ratio` percent, which the seed does not decide.
template <class List>
void ShuffleWithRatio(List& list, float ratio, int seed) {
    SeededRandom generator(seed);
    for (int count = static_cast<int>(list.size()); count > 1; --count) {
        if (ratio > static_cast<float>(Random::Range(0, 100))) {
            Swap(list, generator.Next(count), count - 1);
        }
    }
}

/// Another order each time. It draws on the game's generator, so that a run still replays.
template <class List>
void ShuffleWithoutSeed(List& list) {
    Shuffle(list, Random::NewGenerator().Next());
}

template <class List>
typename List::value_type GetRandomElement(const List& list) {
    return list.at(Random::Range(0, static_cast<int>(list.size())));
}

/// Sorts, and tells whether the order changed. `comparison` is either a "comes before" test that returns bool, or
/// returns a negative number or `less` for that. Equal elements keep their order.
template <class List, class Comparison>
bool SortBy(List& list, Comparison comparison) {
    const auto comesBefore = [&](const auto& first, const auto& second) {
        if constexpr (std::is_same_v<decltype(comparison(first, second)), bool>) {
            return comparison(first, second);
        } else {
            return comparison(first, second) < 0;
        }
    };
    if (std::is_sorted(list.begin(), list.end(), comesBefore)) {
        return false;
    }
    std::stable_sort(list.begin(), list.end(), comesBefore);
    return true;
}

/// -1 when no element equals the item.
template <class List, class Item>
int IndexOf(const List& list, const Item& item) {
    const auto found = std::find(std::begin(list), std::end(list), item);
    return found == std::end(list) ? -1 : static_cast<int>(std::distance(std::begin(list), found));
}

/// The element ends up at `newIndex`.
template <class List>
void Move(List& list, int oldIndex, int newIndex) {
    const int step = oldIndex < newIndex ? 1 : -1;
    if (oldIndex != newIndex && !std::cmp_less(static_cast<size_t>(newIndex), list.size())) {
        throw std::out_of_range("Cannot move an element out of its list");
    }
    for (int index = oldIndex; index != newIndex; index += step) {
        std::swap(list.at(index), list.at(index + step));
    }
}

/// The item ends up before the element that was at `newIndex`: one place short of the other form on a move forward.
/// An absent item does nothing. In a list of numbers, the other form is the one that is called.
template <class List>
    requires(!std::is_arithmetic_v<typename List::value_type>)
void Move(List& list, const typename List::value_type& item, int newIndex) {
    if constexpr (requires { item == nullptr; } && std::is_constructible_v<bool, decltype(item)>) {
        if (!item) {
            return;
        }
    }
    if (const int oldIndex = IndexOf(list, item); oldIndex >= 0) {
        Move(list, oldIndex, oldIndex < newIndex ? newIndex - 1 : newIndex);
    }
}

template <class List>
void Reverse(List& list) {
    std::reverse(std::begin(list), std::end(list));
}

/// The first element, or an empty value.
template <class Set>
typename Set::value_type GetFirst(const Set& set) {
    return set.empty() ? typename Set::value_type{} : *set.begin();
}

/// Whether the two share any bit: a combined flag is matched by each one of its bits.
template <class Flags>
    requires std::is_enum_v<Flags>
constexpr bool Contains(Flags value, Flags flag) {
    return HasAnyFlag(value, flag);
}

} // namespace Extensions
