#pragma once

#include <algorithm>
#include <initializer_list>
#include <vector>

/// A set that is walked in the order in which its items were added; spelled like the standard sets.
/// Items need only operator==. It is a flat list searched from the front, which suits up to some hundreds of items and
/// allocates nothing once it has grown. Changing it invalidates its iterators: walk ToVector() to change it meanwhile.
template <class Item>
class OrderedSet {
public:
    using value_type = Item;
    using const_iterator = typename std::vector<Item>::const_iterator;
    using iterator = const_iterator;

    OrderedSet() = default;
    OrderedSet(std::initializer_list<Item> initial) { InsertAll(initial); }
    template <class Iterator>
    OrderedSet(Iterator first, Iterator last) {
        std::for_each(first, last, [this](const Item& item) { insert(item); });
    }

    const_iterator begin() const { return items.begin(); }
    const_iterator end() const { return items.end(); }
    size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    const Item& front() const { return items.at(0); }
    const Item& operator[](size_t position) const { return items.at(position); }

    const_iterator find(const Item& item) const { return std::find(begin(), end(), item); }
    bool contains(const Item& item) const { return find(item) != end(); }

    /// Whether the item was new.
    bool insert(const Item& item) {
        if (contains(item)) {
            return false;
        }
        items.push_back(item);
        return true;
    }
    void InsertAll(const auto& source) {
        for (const auto& item : source) {
            insert(item);
        }
    }

    const_iterator erase(const_iterator position) { return items.erase(position); }
    /// Whether the item was there.
    bool erase(const Item& item) {
        const auto found = find(item);
        if (found == end()) {
            return false;
        }
        items.erase(found);
        return true;
    }
    /// The number of items erased.
    size_t EraseIf(auto predicate) { return std::erase_if(items, predicate); }
    void clear() { items.clear(); }

    std::vector<Item> ToVector() const { return items; }

    bool operator==(const OrderedSet&) const = default;

private:
    std::vector<Item> items;
};
