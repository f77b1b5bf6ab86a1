/*
 * Turns the YAML assets into the JSON that the game is served, and finds the pictures of avatars
 * and offers. Document reads a file with its additions once and keeps the result in the documents
 * map; the calendar and the avatar ranges are built from it. Windows opened by OpenEventWindow are
 * kept apart in openedWindows and laid over a copy of the calendar on each call of EventCalendar.
 */
#include "backend/model/content.h"

#include <yaml-cpp/yaml.h>

#include "engine/platform/files.h"

#include <algorithm>
#include <chrono>
#include <fstream>

namespace backend {
namespace {

Json ScalarToJson(const YAML::Node& node) {
    // yaml-cpp tags a quoted scalar "!", so a quoted "12" stays text while a plain 12 becomes a
    // number. Plain text that is not JSON, such as abc, fails to parse without throwing and is
    // kept as text.
    const bool isQuoted = node.Tag() == "!";
    const Json literal = isQuoted ? Json() : Json::parse(node.Scalar(), nullptr, false);
    return literal.is_number() || literal.is_boolean() ? literal : Json(node.Scalar());
}

Json ToJson(const YAML::Node& node) {
    // Stays null for a node that is none of the three kinds below, such as a key without a value.
    Json json;
    if (node.IsScalar()) {
        json = ScalarToJson(node);
    } else if (node.IsSequence()) {
        json = Json::array();
        for (const YAML::Node& item : node) {
            json.push_back(ToJson(item));
        }
    } else if (node.IsMap()) {
        json = Json::object();
        for (const auto& member : node) {
            const std::string& key = member.first.Scalar();
            const Json value = ToJson(member.second);
            // Members are converted before their holder, so such a map inside another becomes text
            // within text. A list under such a key stays a list.
            json[key] = key.ends_with("SpecificData") && value.is_object() ? Json(ToText(value)) : value;
        }
    }
    return json;
}

/// Appends the lists of the addition to those of the document, and sets its other members.
void Append(Json& document, const Json& addition) {
    for (const auto& [key, value] : addition.items()) {
        if (document.contains(key) && document[key].is_array() && value.is_array()) {
            // Adding {a: [3], b: 4} to {a: [1], b: 2} gives {a: [1, 3], b: 4}.
            document[key].insert(document[key].end(), value.begin(), value.end());
        } else {
            document[key] = value;
        }
    }
}

/// The day of the year, from 1, of the event day that holds the instant: event days begin at 08:00 UTC.
int EventDayOfYear(Instant now) {
    using namespace std::chrono;
    // Moving back eight hours makes event days match calendar days: 1 January 07:59 UTC counts as
    // 31 December, day 365 or 366, and 08:00 as day 1. The year is taken from the moved day for
    // the same reason.
    const sys_days day = floor<days>(sys_time<milliseconds>(milliseconds(now - 8 * HOUR)));
    const year_month_day date(day);
    return static_cast<int>((day - sys_days(date.year() / January / 1)).count()) + 1;
}

/// The text of an entry's first window, if it has one.
Json FirstText(const Json& entry) {
    const auto textOf = [](const Json& holder) {
        for (const Json& window : holder.value("dateInfos", Json::array())) {
            if (window.contains("eventSpecificData")) {
                return window.at("eventSpecificData");
            }
        }
        return Json();
    };
    // Windows within periods come before those directly under the entry.
    for (const Json& period : entry.value("dateInfoPeriods", Json::array())) {
        if (Json text = textOf(period); !text.is_null()) {
            return text;
        }
    }
    return textOf(entry);
}

} // namespace

std::vector<int> AvatarSet::Ids() const {
    std::vector<int> ids(count);
    std::iota(ids.begin(), ids.end(), firstId);
    return ids;
}

// The reference stays valid as other documents are added, since a std::map does not move its
// elements. Later edits to the files are not seen.
const Json& Content::Document(const std::string& name) {
    if (!documents.contains(name)) {
        const std::filesystem::path folder = options.assetsFolder / "config/backend";
        Json document = ToJson(YAML::LoadFile(folder / (name + ".yaml")));
        if (std::filesystem::is_directory(folder / name)) {
            std::vector<std::filesystem::path> parts;
            for (const auto& file : std::filesystem::directory_iterator(folder / name)) {
                if (file.path().extension() == ".yaml") {
                    parts.push_back(file.path());
                }
            }
            // A directory is listed in no fixed order, yet the order decides how lists are joined
            // and which part's value wins.
            std::ranges::sort(parts);
            for (const std::filesystem::path& part : parts) {
                Append(document, ToJson(YAML::LoadFile(part)));
            }
        }
        // Stored only once every part is read, so a file that fails to load leaves no half-built
        // document behind.
        documents.emplace(name, std::move(document));
    }
    return documents.at(name);
}

Json Content::EventCalendar() {
    // A copy, so that the changes below do not reach the kept document.
    Json calendar = Document("event_calendar");
    for (Json& entry : calendar.at("inGameEventCloudDatas")) {
        const int type = entry.at("eventType").get<int>();
        // Looked up before the quiet types, so an opened window shows even for a type that is
        // quiet.
        if (const auto opened = openedWindows.find(type); opened != openedWindows.end()) {
            Json window = opened->second;
            // Has to be read before the entry's own windows are replaced below.
            if (const Json text = FirstText(entry); !text.is_null()) {
                window["eventSpecificData"] = text;
            }
            entry["periodType"] = 2;
            entry["dateInfoPeriods"] = Json::array();
            entry["dateInfos"] = Json::array({window});
        } else if (std::ranges::find(options.quietEventTypes, type) != options.quietEventTypes.end()) {
            entry["dateInfoPeriods"] = Json::array();
            entry["dateInfos"] = Json::array();
        }
    }
    return calendar;
}

void Content::OpenEventWindow(int eventType, Instant now, int days) {
    // Opening the same type again replaces its earlier window.
    openedWindows[eventType] = {{"startDay", EventDayOfYear(now)}, {"duration", days}};
}

std::optional<std::string> Content::AvatarPicture(int id) {
    if (!TeamAvatars().Contains(id) && !BuiltInAvatars().Contains(id) && !RewardAvatars().Contains(id)) {
        return std::nullopt;
    }
    const std::filesystem::path path = options.bakedFolder / "avatars" / fmt::format("{}.png", id);
    std::ifstream file(path, std::ios::binary);
    // The id is known to belong to an avatar by now, so a missing picture is an error, not an
    // empty answer.
    if (!file) {
        throw std::runtime_error("Cannot read " + path.string());
    }
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::optional<std::string> Content::OfferPicture(std::string_view path) {
    // Splits at the first slash; any further one stays in the second part.
    const size_t slash = path.find('/');
    if (slash == path.npos) {
        return std::nullopt;
    }
    const std::optional<std::filesystem::path> file =
        Files::Under(options.bakedFolder / "offer_templates", {path.substr(0, slash), path.substr(slash + 1)});
    return file && file->extension() == ".png" ? Files::TryRead(*file) : std::nullopt;
}

AvatarSet Content::Avatars(const char* set) {
    const Json& avatars = Document("avatars").at(set);
    return {avatars.at("firstId"), avatars.at("count")};
}

} // namespace backend
