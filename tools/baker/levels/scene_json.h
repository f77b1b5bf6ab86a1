#pragma once

#include "baker/levels/outline.h"

#include <nlohmann/json.hpp>

namespace baker::levels {

/// A scene is written as JSON, which is YAML too.
using Json = nlohmann::ordered_json;

/// To a thousandth of a unit.
inline Json ToJson(Point point) {
    const Point rounded = glm::round(point * 1000.0) / 1000.0;
    return Json::array({rounded.x, rounded.y});
}

inline Json ToJson(const Line& line) {
    Json points = Json::array();
    for (const Point point : line) {
        points.push_back(ToJson(point));
    }
    return points;
}

inline Json ToSpline(const Line& line) {
    Json points = Json::array();
    for (const Point point : line) {
        points.push_back({{"position", ToJson(point)}});
    }
    return points;
}

} // namespace baker::levels
