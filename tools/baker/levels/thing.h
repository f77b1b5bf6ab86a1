#pragma once

#include "baker/levels/scene_json.h"

#include <map>
#include <set>

namespace baker::levels {

/// What a text such as "wood_2 pinned ice turn=45" stands for: a piece, an obstacle, a propeller or a decoration.
class Thing {
public:
    enum class Kind { Piece, Obstacle, Propeller, Decoration };

    /// `source` is blamed for whatever is wrong with it.
    Thing(const std::string& text, const Entry& source);
    explicit Thing(const Entry& source) : Thing(source.Text(), source) {}

    Kind GetKind() const { return kind; }
    /// For a piece, its id in the unit catalog.
    const std::string& Id() const { return id; }
    bool IsBubble() const { return id == "bubble" || id.starts_with("bubble_"); }
    void Pin() { flags.insert("pinned"); }
    /// Turned and spinning the other way.
    Thing Mirrored() const;

    /// The record that places it. Positions in its text count from the zone's centre.
    Json Record(Point position, Point zoneCenter) const;
    /// The unit and its state, as a goal or spawner pack begins.
    Json Pack(int value) const;

    [[noreturn]] void Fail(const std::string& problem) const { source.Fail(problem); }

private:
    double Number(const std::string& key, double fallback) const;
    double ToNumber(const std::string& text) const;
    std::vector<std::string> Values(const std::string& key) const;
    std::string State() const;
    Json PieceRecord(Json transform, Point position, Point zoneCenter) const;
    Json CustomData(Point position, Point zoneCenter) const;

    Entry source;
    Kind kind = Kind::Piece;
    std::string id;
    std::set<std::string> flags;
    std::map<std::string, std::string> settings;
    /// -1 in a mirrored copy.
    double side = 1;
};

} // namespace baker::levels
