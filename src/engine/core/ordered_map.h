#pragma once

#include <algorithm>
#include <initializer_list>
#include <list>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

/// A map that is walked in the order in which its keys were added. It is spelled like the standard maps, and as with
/// std::map, references to an entry stay valid until that entry is erased. Keys need operator<.
template <class Key, class Value>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<const Key, Value>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> initial) { InsertAll(initial); }
    OrderedMap(const OrderedMap& other) { InsertAll(other); }
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap other) noexcept {
        entries.swap(other.entries);
        index.swap(other.index);
        return *this;
    }

    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }
    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }

    bool contains(const Key& key) const { return index.contains(key); }
    iterator find(const Key& key) {
        const auto found = index.find(key);
        return found == index.end() ? end() : found->second;
    }
    const_iterator find(const Key& key) const {
        const auto found = index.find(key);
        return found == index.end() ? end() : const_iterator(found->second);
    }
    /// Throws std::out_of_range for an absent key.
    Value& at(const Key& key) { return index.at(key)->second; }
    const Value& at(const Key& key) const { return index.at(key)->second; }
    /// Adds an absent key at the end.
    Value& operator[](const Key& key) { return try_emplace(key).first->second; }

    /// The key's value, or null.
    Value* TryGet(const Key& key) { return contains(key) ? &at(key) : nullptr; }
    const Value* TryGet(const Key& key) const { return contains(key) ? &at(key) : nullptr; }
    Value ValueOr(const Key& key, Value fallback = {}) const { return contains(key) ? at(key) : std::move(fallback); }

    /// These leave a key that is already there as it is.
    template <class... Arguments>
    std::pair<iterator, bool> try_emplace(const Key& key, Arguments&&... arguments) {
        if (const auto found = find(key); found != end()) {
            return {found, false};
        }
        const auto added = entries.emplace(end(), key, Value(std::forward<Arguments>(arguments)...));
        index.emplace(key, added);
        return {added, true};
    }
    std::pair<iterator, bool> emplace(const Key& key, Value value) { return try_emplace(key, std::move(value)); }
    std::pair<iterator, bool> insert(value_type entry) { return try_emplace(entry.first, std::move(entry.second)); }

    /// A key that is already there keeps its place.
    void insert_or_assign(const Key& key, Value value) {
        if (Value* present = TryGet(key)) {
            *present = std::move(value);
        } else {
            try_emplace(key, std::move(value));
        }
    }

    iterator erase(const_iterator entry) {
        index.erase(entry->first);
        return entries.erase(entry);
    }
    bool erase(const Key& key) {
        const auto found = find(key);
        if (found == end()) {
            return false;
        }
        erase(const_iterator(found));
        return true;
    }
    void clear() {
        index.clear();
        entries.clear();
    }

    /// Copies, which may be walked while the map changes.
    std::vector<Key> Keys() const {
        std::vector<Key> keys;
        for (const auto& [key, value] : entries) {
            keys.push_back(key);
        }
        return keys;
    }
    std::vector<Value> Values() const {
        std::vector<Value> values;
        for (const auto& [key, value] : entries) {
            values.push_back(value);
        }
        return values;
    }

    bool operator==(const OrderedMap& other) const { return entries == other.entries; }

private:
    void InsertAll(const auto& source) {
        for (const value_type& entry : source) {
            insert(entry);
        }
    }

    std::list<value_type> entries;
    std::map<Key, iterator> index;
};
