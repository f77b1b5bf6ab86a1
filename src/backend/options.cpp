/*
 * Fills the options from a YAML settings file, where a key that the file lacks keeps the value it
 * already had.
 */
#include "backend/options.h"

#include <yaml-cpp/yaml.h>

namespace backend {

Options Options::FromAssets(const std::filesystem::path& assetsFolder, const std::filesystem::path& bakedFolder) {
    Options options = {.assetsFolder = assetsFolder, .bakedFolder = bakedFolder};
    options.ReadSettings(assetsFolder / "config/settings.yaml");
    return options;
}

void Options::ReadSettings(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) {
        return;
    }
    const YAML::Node settings = YAML::LoadFile(file);
    // The group is tested before its key, because yaml-cpp throws when a node that is not there is
    // indexed. An empty file or a missing group thus changes nothing.
    const auto read = [&](const char* group, const char* name, std::string& value) {
        if (settings[group] && settings[group][name]) {
            value = settings[group][name].as<std::string>();
        }
    };
    read("server", "clientKey", clientKey);
    read("cipher", "passPhrase", passPhrase);
    read("tracking", "token", trackingToken);
    read("geolocation", "key", geolocationKey);
}

} // namespace backend
