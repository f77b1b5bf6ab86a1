#include "baker/levels/entry.h"

#include <fmt/format.h>
#include <set>

namespace baker::levels {

Entry::Entry(const YAML::Node& value) {
    if (value.IsDefined() && !value.IsNull()) {
        node = std::make_shared<const YAML::Node>(value);
    }
}

Entry Entry::operator[](const std::string& key) const {
    return IsMap() ? Entry((*node)[key]) : Entry();
}

Entry Entry::Required(const std::string& key) const {
    const Entry member = (*this)[key];
    if (!member) {
        Fail(fmt::format("\"{}\" is missing", key));
    }
    return member;
}

void Entry::Allow(const std::vector<std::string>& keys) const {
    std::set<std::string> seen;
    for (const auto& [key, value] : Members()) {
        if (std::ranges::find(keys, key.Text()) == keys.end()) {
            key.Fail(fmt::format("\"{}\" is none of: {}", key.Text(), fmt::join(keys, ", ")));
        }
        if (!seen.insert(key.Text()).second) {
            key.Fail(fmt::format("\"{}\" is given twice", key.Text()));
        }
    }
}

std::vector<Entry> Entry::Items() const {
    if (!IsList()) {
        return node ? std::vector{*this} : std::vector<Entry>();
    }
    std::vector<Entry> items;
    for (const YAML::Node& item : *node) {
        items.emplace_back(item);
    }
    return items;
}

std::vector<std::pair<Entry, Entry>> Entry::Members() const {
    std::vector<std::pair<Entry, Entry>> members;
    if (!node) {
        return members;
    }
    if (!IsMap()) {
        Fail("expected keys and values");
    }
    for (const auto& member : *node) {
        members.emplace_back(Entry(member.first), Entry(member.second));
    }
    return members;
}

template <class T>
T Entry::As(std::optional<T> fallback, const char* expected) const {
    if (!node && fallback) {
        return *fallback;
    }
    T value{};
    if (!node || !YAML::convert<T>::decode(*node, value)) {
        Fail(fmt::format("expected {}", expected));
    }
    return value;
}

std::string Entry::Text() const {
    return As<std::string>({}, "a text");
}

double Entry::Number(std::optional<double> fallback) const {
    return As(fallback, "a number");
}

int Entry::Count(std::optional<int> fallback) const {
    const int count = As(fallback, "a whole number");
    if (node && count < 1) {
        Fail("expected 1 or more");
    }
    return count;
}

bool Entry::Flag(bool fallback) const {
    return As<bool>(fallback, "true or false");
}

Point Entry::Pair(std::optional<Point> fallback) const {
    if (!IsList()) {
        return !node && fallback ? *fallback : Point(Number());
    }
    const std::vector<Entry> items = Items();
    if (items.size() != 2) {
        Fail("expected [x, y]");
    }
    return {items[0].Number(), items[1].Number()};
}

std::vector<Point> Entry::Points() const {
    const std::vector<Entry> items = Items();
    if (!IsList() || items.empty()) {
        Fail("expected [x, y] or a list of those");
    }
    if (!items.front().IsList()) {
        return {Pair()};
    }
    std::vector<Point> points;
    for (const Entry& item : items) {
        points.push_back(item.Pair());
    }
    return points;
}

void Entry::Fail(const std::string& problem) const {
    throw std::runtime_error(node ? fmt::format("line {}: {}", node->Mark().line + 1, problem) : problem);
}

} // namespace baker::levels
