#pragma once

#include <deque>
#include <map>

/// A map that forgets its oldest entry to make room for a new one.
template <class Key, class Mapped>
class CapacityDictionary {
public:
    explicit CapacityDictionary(std::size_t capacity) : capacity(capacity) {}

    /// A key that is present keeps its value and its age.
    void Add(const Key& key, Mapped value) {
        if (!dictionary.try_emplace(key, std::move(value)).second) {
            return;
        }
        keys.push_back(key);
        if (keys.size() > capacity) {
            dictionary.erase(keys.front());
            keys.pop_front();
        }
    }

    /// Throws std::out_of_range for a missing key.
    const Mapped& operator[](const Key& key) const { return dictionary.at(key); }

    /// Null for a missing key.
    const Mapped* TryGetValue(const Key& key) const {
        const auto entry = dictionary.find(key);
        return entry != dictionary.end() ? &entry->second : nullptr;
    }

private:
    std::map<Key, Mapped> dictionary;
    std::deque<Key> keys;
    std::size_t capacity;
};
