/*
 * Turns a `place` list into things with positions. An entry with a `map` is read as rows of
 * letters, any other as things repeated along a line, round a ring or in a grid. ReadPlacements
 * then adds mirrored copies where an entry asks for them.
 */
#include "baker/levels/placement.h"

#include <fmt/format.h>
#include <numbers>
#include <random>
#include <sstream>

namespace baker::levels {

namespace {

/// Where a piece lies on the floor of the usual shapes.
const Point ON_THE_FLOOR(0, -6.8);
const std::map<char, std::string> BUBBLE_LETTERS = {{'b', "blue"}, {'g', "green"},  {'p', "purple"}, {'k', "pink"},
                                                    {'r', "red"},  {'o', "orange"}, {'y', "yellow"}};

/// Rows are centred, and stacked upwards from `base`.
Point CellAt(Point base, Point step, size_t column, size_t columns, size_t rowFromBottom) {
    // Needs at least one column, as the unsigned `columns - 1` would wrap at zero. Four columns
    // with a step of 1 lie at -1.5, -0.5, 0.5 and 1.5 from the base.
    return base + step * Point(static_cast<double>(column) - static_cast<double>(columns - 1) / 2, rowFromBottom);
}

std::vector<std::string> RowsOf(const Entry& map) {
    std::vector<std::string> rows;
    for (const Entry& part : map.Items()) {
        std::istringstream lines(part.Text());
        for (std::string line; std::getline(lines, line);) {
            // A gap in a map needs a ".", as spaces vanish here. An empty line still counts as a
            // row and lifts those above it.
            std::erase(line, ' ');
            rows.push_back(line);
        }
    }
    return rows;
}

std::vector<Placed> ReadMap(const Entry& entry, const Entry& legend, const Entry& colors) {
    entry.Allow({"map", "at", "step", "mirror"});
    const std::vector<Entry> choices = colors.Items();
    // The default seed draws the same colors for an unchanged map on every bake. The plain
    // remainder below keeps that so with any standard library, unlike its distributions.
    std::mt19937 dice;
    const auto thingOf = [&](char letter) {
        // The legend comes first, so it can give "?" and the bubble letters another meaning.
        if (const Entry meaning = legend[std::string(1, letter)]) {
            return Thing(meaning);
        }
        if (letter == '?' && !choices.empty()) {
            return Thing(choices[dice() % choices.size()]);
        }
        if (!BUBBLE_LETTERS.contains(letter)) {
            entry.Fail(fmt::format("the legend has no \"{}\"", letter));
        }
        return Thing(BUBBLE_LETTERS.at(letter), entry);
    };

    const std::vector<std::string> rows = RowsOf(entry["map"]);
    const Point base = entry["at"].Pair(ON_THE_FLOOR);
    const Point step = entry["step"].Pair(Point(1));
    std::vector<Placed> placed;
    for (size_t row = 0; row < rows.size(); ++row) {
        for (size_t column = 0; column < rows[row].size(); ++column) {
            if (const char letter = rows[row][column]; letter != '.') {
                // Each row is centred by its own length: with a step of 1, rows of 4 and 3 start
                // at -1.5 and -1, half a step apart.
                placed.push_back(
                    {thingOf(letter), CellAt(base, step, column, rows[row].size(), rows.size() - 1 - row)});
            }
        }
    }
    return placed;
}

void AddPattern(Line& positions, const Entry& entry, Point start) {
    if (entry["to"]) {
        const int count = entry.Required("count").Count();
        for (int index = 0; index < count; ++index) {
            // Both ends are included: a count of 3 gives 0, 0.5 and 1. The lower bound of 1 avoids
            // 0 / 0 for a single thing, which stays at the start.
            positions.push_back(glm::mix(start, entry["to"].Pair(), index / std::max(count - 1.0, 1.0)));
        }
    } else if (entry["ring"]) {
        const int count = entry.Required("count").Count();
        for (int index = 0; index < count; ++index) {
            // A count of 4 with positive radii gives top, right, bottom, left.
            const double angle = 2 * std::numbers::pi * index / count;
            positions.push_back(start + entry["ring"].Pair() * Point(std::sin(angle), std::cos(angle)));
        }
    } else {
        const size_t columns = entry["count"].Count(1);
        const size_t rows = entry["rows"].Count(1);
        for (size_t cell = 0; cell < columns * rows; ++cell) {
            positions.push_back(CellAt(start, entry["step"].Pair(Point(1)), cell % columns, columns, cell / columns));
        }
    }
}

std::vector<Placed> ReadPattern(const Entry& entry) {
    entry.Allow({"put", "at", "count", "rows", "step", "to", "ring", "mirror"});
    const std::vector<Entry> things = entry.Required("put").Items();
    if (things.empty()) {
        entry.Fail("there is nothing to put");
    }
    Line positions;
    for (const Point start : entry["at"] ? entry["at"].Points() : Line{ON_THE_FLOOR}) {
        AddPattern(positions, entry, start);
    }
    std::vector<Placed> placed;
    for (const Point position : positions) {
        // The things do not begin anew at each start: with two things and three positions a start,
        // the second start begins with the second thing, as 3 % 2 is 1.
        placed.push_back({Thing(things[placed.size() % things.size()]), position});
    }
    return placed;
}

} // namespace

std::vector<Placed> ReadPlacements(const Entry& list, const Entry& legend, const Entry& colors) {
    constexpr double ON_THE_AXIS = 0.01;
    std::vector<Placed> all;
    for (const Entry& entry : list.Items()) {
        const std::vector<Placed> placed = entry["map"] ? ReadMap(entry, legend, colors) : ReadPattern(entry);
        all.insert(all.end(), placed.begin(), placed.end());
        for (const auto& [thing, position] : placed) {
            // A thing on the axis would get its copy on top of itself.
            if (entry["mirror"].Flag() && std::abs(position.x) > ON_THE_AXIS) {
                all.push_back({thing.Mirrored(), {-position.x, position.y}});
            }
        }
    }
    return all;
}

} // namespace baker::levels
