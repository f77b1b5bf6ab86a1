/*
 * Parses a short text into a Thing and writes that as JSON. The constructor sorts the words into
 * an id, flags and settings; the settings stay text until Record or Pack needs them, so a bad
 * number is reported only then. Record chooses the layout by kind and leaves pieces to
 * PieceRecord. PieceRecord and Pack both embed the result of CustomData as a string of JSON. A
 * mirrored copy differs only in `side`, which the writing methods multiply into what has a
 * direction.
 */
#include "baker/levels/thing.h"

#include <charconv>
#include <fmt/format.h>
#include <sstream>

namespace baker::levels {

namespace {

using Kind = Thing::Kind;

const std::set<std::string> COLORS = {"blue", "green", "purple", "pink", "red", "orange", "yellow"};
const std::set<std::string> FLAGS = {"pinned", "ice", "chain", "cage", "loose"};
const std::set<std::string> SETTINGS = {"turn", "scale", "of", "lives", "count", "aim", "to", "gives", "speed", "look"};
// Each key must also be in FLAGS, or the constructor rejects the word before State can look for
// it.
const std::map<std::string, std::string> LOCKS = {{"ice", "FrozenLocked"}, {"chain", "ChainLocked"}, {"cage", "Caged"}};

const std::map<std::string, std::pair<Kind, std::string>> SCENERY = {
    {"peg", {Kind::Obstacle, "Obstacle_0"}},      {"bar", {Kind::Obstacle, "Obstacle_1"}},
    {"wedge", {Kind::Obstacle, "Obstacle_2"}},    {"diamond", {Kind::Obstacle, "Obstacle_3"}},
    {"disc", {Kind::Obstacle, "Obstacle_4"}},     {"roof", {Kind::Obstacle, "Obstacle_5"}},
    {"paddle", {Kind::Propeller, "Propeller_0"}}, {"tripod", {Kind::Propeller, "Propeller_1"}},
    {"cross", {Kind::Propeller, "Propeller_2"}},  {"seesaw", {Kind::Propeller, "Propeller_3"}},
    {"decor_small", {Kind::Decoration, "Small"}}, {"decor_medium", {Kind::Decoration, "Medium"}},
    {"decor_large", {Kind::Decoration, "Large"}},
};

/// Stored as numbers in a surprise pack's table.
constexpr int BOOSTER_UNIT_TYPE = 9;
const std::map<std::string, int> BOOSTER_TYPES = {
    {"rocket_horizontal", 1}, {"rocket_vertical", 2}, {"rocket_cross", 3}, {"bomb", 4}};
constexpr double IVY_PIECE_LENGTH = 0.5;

std::string UnitId(const std::string& name) {
    return COLORS.contains(name) ? "bubble_" + name : name;
}

Json PointObject(Point point) {
    return {{"x", point.x}, {"y", point.y}};
}

} // namespace

Thing::Thing(const std::string& text, const Entry& source) : source(source) {
    std::istringstream words(text);
    words >> id;
    if (const auto scenery = SCENERY.find(id); scenery != SCENERY.end()) {
        // From here on the id is the scene's own name, such as "Propeller_0" for "paddle". A word
        // that is not in the table leaves the kind at Piece.
        std::tie(kind, id) = scenery->second;
    }
    id = UnitId(id);
    for (std::string word; words >> word;) {
        const size_t equals = word.find('=');
        if (FLAGS.contains(word)) {
            flags.insert(word);
        } else if (equals != word.npos && SETTINGS.contains(word.substr(0, equals))) {
            // Splits at the first "=". A setting that is given twice keeps its last value.
            settings[word.substr(0, equals)] = word.substr(equals + 1);
        } else {
            // The join puts "= " only between the names, so the format adds the last "=".
            Fail(fmt::format("\"{}\" is none of: {} {}=", word, fmt::join(FLAGS, " "), fmt::join(SETTINGS, "= ")));
        }
    }
}

Thing Thing::Mirrored() const {
    Thing copy = *this;
    // Negating rather than setting -1 makes a second mirroring restore the original. The position
    // is not held here, so the caller has to mirror it.
    copy.side = -side;
    return copy;
}

double Thing::ToNumber(const std::string& text) const {
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Parsing stops at the first character that does not fit, so the end is checked too: "45x"
    // would otherwise pass as 45. An empty text fails as well.
    if (error != std::errc() || end != text.data() + text.size()) {
        Fail(fmt::format("\"{}\" is no number", text));
    }
    return number;
}

double Thing::Number(const std::string& key, double fallback) const {
    return settings.contains(key) ? ToNumber(settings.at(key)) : fallback;
}

// Splits a setting at "/", as in "red/blue". A missing or empty setting gives no values, which
// callers take as not given.
std::vector<std::string> Thing::Values(const std::string& key) const {
    std::vector<std::string> values;
    std::istringstream parts(settings.contains(key) ? settings.at(key) : "");
    for (std::string part; std::getline(parts, part, '/');) {
        values.push_back(part);
    }
    return values;
}

std::string Thing::State() const {
    std::vector<std::string> states;
    // The map's order decides, not the text's: "ice chain" gives "ChainLocked|FrozenLocked".
    for (const auto& [word, state] : LOCKS) {
        if (flags.contains(word)) {
            states.push_back(state);
        }
    }
    return states.empty() ? "Unlocked" : fmt::format("{}", fmt::join(states, "|"));
}

Json Thing::Record(Point position, Point zoneCenter) const {
    const double scale = Number("scale", 1);
    // A reflection negates the angle and flips the picture. Only decorations get the flip, through
    // a negative x scale; the other kinds just turn the other way, 45 becoming -45.
    const Json transform = {{"position", ToJson(position)},
                            {"rotation", side * Number("turn", 0)},
                            {"scale", ToJson(Point(kind == Kind::Decoration ? side * scale : scale, scale))}};
    switch (kind) {
    case Kind::Obstacle:
        return {{"obstacleType", id}, {"serializedTransform2D", transform}};
    case Kind::Propeller:
        // Rounds halves away from zero, so a mirrored propeller keeps the same pace: 2.5 gives 3
        // and -2.5 gives -3.
        return {{"propellerType", id},
                {"speed", std::lround(side * Number("speed", 0))},
                {"serializedTransform2D", transform}};
    case Kind::Decoration:
        return {{"objectType", "ForegroundObject"},
                {"serializedTransform2D", transform},
                {"foregroundObjectDetail",
                 {{"foregroundObjectType", id}, {"foregroundObjectTypeIndex", std::lround(Number("look", 0))}}}};
    case Kind::Piece:
        break;
    }
    return PieceRecord(transform, position, zoneCenter);
}

Json Thing::PieceRecord(Json transform, Point position, Point zoneCenter) const {
    Json record = {{"detailedGameUnit", id},
                   {"unitState", State()},
                   {"isKinematic", flags.contains("pinned")},
                   {"serializedTransform2D", std::move(transform)}};
    for (const std::string& related : Values("of")) {
        // The first push creates the array, so the key is absent when there is no `of`.
        record["relatedDetailedGameUnits"].push_back(UnitId(related));
    }
    if (const Json data = CustomData(position, zoneCenter); !data.is_null()) {
        record["customData"] = data.dump();
    }
    return record;
}

// Returns the data of the first case that applies, so the order of the checks matters: a `count`
// on a cannon hides its `aim`. Null means that there is none, and callers then leave out the key.
Json Thing::CustomData(Point position, Point zoneCenter) const {
    if (settings.contains("lives")) {
        return {{id.starts_with("can_toss") ? "customLive" : "rawMaterialAmount", std::lround(Number("lives", 0))}};
    }
    if (settings.contains("count")) {
        return std::lround(Number("count", 0));
    }
    if (id.starts_with("cannon")) {
        const Json body = {{"position", ToJson(position)}, {"rotation", side * Number("aim", 0)}, {"scale", {1, 1}}};
        return {{"childObjectsTransforms", Json::array({body})}};
    }
    if (const std::vector<std::string> end = Values("to"); !end.empty()) {
        if (end.size() != 2) {
            Fail("expected to=x/y");
        }
        // The end is mirrored about the zone's centre: with the centre at (10, 0), "to=3/-2" ends
        // at (13, -2), and at (7, -2) in a mirrored copy.
        const Point last = zoneCenter + Point(side * ToNumber(end[0]), ToNumber(end[1]));
        return {{"firstPosition", PointObject(position)},
                {"lastPosition", PointObject(last)},
                {"isLastPieceKinematic", !flags.contains("loose")},
                {"pieceCount", std::lround(glm::distance(position, last) / IVY_PIECE_LENGTH) + 2}};
    }
    Json table;
    const std::vector<std::string> gifts = Values("gives");
    for (const std::string& gift : gifts) {
        if (!BOOSTER_TYPES.contains(gift)) {
            Fail(fmt::format("\"{}\" is no booster", gift));
        }
        // The shares are equal and add up to 1. A booster that is named twice gets two entries: in
        // "bomb/bomb/rocket_cross" the bomb has two thirds.
        table["ratios"].push_back({{"unitType", BOOSTER_UNIT_TYPE},
                                   {"boosterType", BOOSTER_TYPES.at(gift)},
                                   {"ratio", 1.0 / static_cast<double>(gifts.size())}});
    }
    return table;
}

Json Thing::Pack(int value) const {
    if (kind != Kind::Piece) {
        Fail("only pieces can be counted or dropped");
    }
    Json pack = {{"gameUnit", id}, {"unitState", State()}, {"value", value}};
    // A pack has no place on the field, so both positions are zero.
    if (const Json data = CustomData({}, {}); !data.is_null()) {
        pack["customData"] = data.dump();
    }
    return pack;
}

} // namespace baker::levels
