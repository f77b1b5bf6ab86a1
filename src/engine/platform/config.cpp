/*
 * Holds the settings of a run as one flat map from "group.name" to a text. The defaults are read
 * first and decide which keys exist; the player's file and Set can only change those. Get, Address
 * and Set all go through Setting, which loads the files on first use. The shared map is filled
 * only when both files have been read, so a failed load leaves no half of it behind.
 */
#include "engine/platform/config.h"

#include <yaml-cpp/yaml.h>

#include "engine/core/per_run.h"
#include "engine/core/strings.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"

namespace Config {
namespace {

using Settings = std::map<std::string, std::string>;

constexpr const char* FILE_NAME = "settings.yaml";
/// Far more than every setting takes.
constexpr std::size_t MAX_FILE_SIZE = 256 * 1024;

// Refusing new keys brings a misspelt one in the player's file to light instead of leaving it
// without effect.
enum class NewKeys { Allowed, Refused };

PerRun<std::optional<Settings>> loaded;

void ReadGroup(const std::string& groupName, const YAML::Node& group, NewKeys newKeys, Settings& settings) {
    // A group with nothing under it is null in YAML; it is accepted and adds nothing.
    if (!group.IsMap() && !group.IsNull()) {
        throw YAML::Exception(group.Mark(), fmt::format("\"{}\" must be a group of settings", groupName));
    }
    for (const auto& entry : group) {
        const std::string key = groupName + "." + entry.first.Scalar();
        if (newKeys == NewKeys::Refused && !settings.contains(key)) {
            throw YAML::Exception(entry.first.Mark(), fmt::format("there is no setting \"{}\"", key));
        }
        if (!entry.second.IsScalar() && !entry.second.IsNull()) {
            throw YAML::Exception(entry.first.Mark(), fmt::format("\"{}\" must be a text", key));
        }
        // A key without a value has an empty scalar, so the player's file can blank out a default.
        settings[key] = entry.second.Scalar();
    }
}

void ReadFile(const std::filesystem::path& file, NewKeys newKeys, Settings& settings) {
    try {
        const YAML::Node root = YAML::Load(Files::ReadRegular(file, MAX_FILE_SIZE));
        if (!root.IsMap() && !root.IsNull()) {
            throw YAML::Exception(root.Mark(), "expected groups of settings");
        }
        for (const auto& group : root) {
            ReadGroup(group.first.Scalar(), group.second, newKeys, settings);
        }
    } catch (const YAML::Exception& error) {
        // The parser counts lines from 0, people from 1. The problems thrown above arrive here
        // too, with the place of the entry at fault.
        throw std::runtime_error(fmt::format("{}:{}: {}", file.string(), error.mark.line + 1, error.msg));
    }
}

// Gives a reference into the map, so that Set can write through it.
std::string& Setting(const std::string& key) {
    Load();
    const auto found = loaded->value().find(key);
    if (found == loaded->value().end()) {
        throw std::out_of_range(fmt::format("There is no setting \"{}\"", key));
    }
    return found->second;
}

} // namespace

void Load() {
    if (loaded->has_value()) {
        return;
    }
    Settings settings;
    ReadFile(Paths::Assets() / "config" / FILE_NAME, NewKeys::Allowed, settings);
    // With an error code, a folder that cannot be looked into counts as one without the file, and
    // nothing is thrown.
    if (std::error_code unreachable; std::filesystem::exists(Paths::Data() / FILE_NAME, unreachable)) {
        try {
            // Needs the defaults in `settings` already, as its keys are checked against them.
            ReadFile(Paths::Data() / FILE_NAME, NewKeys::Refused, settings);
        } catch (const std::runtime_error& error) {
            // The file is the player's own and optional: they may not know that they can do without it.
            throw std::runtime_error(
                fmt::format("{}.\nWithout that setting, or without the whole file, the game starts with the defaults.",
                            error.what()));
        }
    }
    *loaded = std::move(settings);
}

std::string Get(const std::string& key) {
    return Setting(key);
}

std::string Address(const std::string& key) {
    std::string server = Get("server.address");
    // Turns "host/" into "host", so that "{server}/news" does not become "host//news". If there
    // are only slashes, the search gives npos, and npos + 1 is 0, so all of them go.
    server.erase(server.find_last_not_of('/') + 1);
    return Strings::Replace(Get(key), "{server}", server);
}

void Set(const std::string& key, const std::string& value) {
    Setting(key) = value;
}

} // namespace Config
