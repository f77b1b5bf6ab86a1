#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>
#include <yaml-cpp/yaml.h>

namespace baker::levels {

using Point = glm::dvec2;

/// A value of a level file, which may be absent. Whatever does not fit throws, and names its line.
class Entry {
public:
    Entry() = default;
    explicit Entry(const YAML::Node& node);

    explicit operator bool() const { return node != nullptr; }
    bool IsMap() const { return node && node->IsMap(); }
    bool IsList() const { return node && node->IsSequence(); }

    Entry operator[](const std::string& key) const;
    Entry Required(const std::string& key) const;
    /// This value, or else another.
    Entry Or(const Entry& fallback) const { return node ? *this : fallback; }
    /// Fails for anything but a map of these keys, each given once.
    void Allow(const std::vector<std::string>& keys) const;

    /// A single value counts as a list of one, and an absent one as an empty list.
    std::vector<Entry> Items() const;
    std::vector<std::pair<Entry, Entry>> Members() const;

    std::string Text() const;
    double Number(std::optional<double> fallback = {}) const;
    /// A whole number from 1 up.
    int Count(std::optional<int> fallback = {}) const;
    bool Flag(bool fallback = false) const;
    /// `[x, y]`, or one number for both.
    Point Pair(std::optional<Point> fallback = {}) const;
    /// One point or a list of them.
    std::vector<Point> Points() const;

    [[noreturn]] void Fail(const std::string& problem) const;

private:
    template <class T>
    T As(std::optional<T> fallback, const char* expected) const;

    std::shared_ptr<const YAML::Node> node;
};

} // namespace baker::levels
