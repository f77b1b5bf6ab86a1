#include "engine/assets/assets.h"
#include "engine/core/json.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/services/remote_config.h"

#include <map>

namespace {

constexpr char FILE_NAME[] = "remote_config.json";
constexpr char DEFAULTS_FOLDER[] = "config/remote";
constexpr int SLOW_ANSWER_MS = 30'000;

const Fault failing("remote-config");
const Fault slow("remote-config-slow");

/// Serves the members of the JSON object in the data folder's remote_config.json. A member that is not a text stands
/// for its JSON. A key that the file lacks has the content of assets/config/remote/<key>.yaml, if there is one.
class LocalRemoteConfig : public RemoteConfig {
public:
    TaskOf<bool> FetchAndActivate() override {
        co_await UnscaledDelay(slow.IsOn() ? SLOW_ANSWER_MS : 0);
        const std::string text = Files::TryRead(Paths::Data() / FILE_NAME).value_or("{}");
        auto fetched = Json::TryRead<std::map<std::string, Value>>(text);
        if (failing.IsOn() || !fetched) {
            co_return false;
        }
        values = std::move(*fetched);
        for (const std::string& path : Assets::List(DEFAULTS_FOLDER, ".yaml")) {
            values.emplace(std::filesystem::path(path).stem(), Assets::Document(path));
        }
        co_return true;
    }

    std::optional<std::string> Text(const std::string& key) const override {
        const auto entry = values.find(key);
        if (entry == values.end()) {
            return std::nullopt;
        }
        const Value& value = entry->second;
        return value.IsText() ? Json::FromValue<std::string>(value) : Json::Print(value);
    }

private:
    std::map<std::string, Value> values;
};

const Provide<RemoteConfig, LocalRemoteConfig> remoteConfig;

} // namespace
