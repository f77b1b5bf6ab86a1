#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace backend {

/// How a Server is set up.
struct Options {
    /// Options for the given assets, with the keys and the pass phrase of their config/settings.yaml.
    static Options FromAssets(const std::filesystem::path& assetsFolder, const std::filesystem::path& bakedFolder);
    /// Takes over those keys that a settings file holds, if it exists: the data folder's can override the assets'.
    void ReadSettings(const std::filesystem::path& file);

    /// The loopback port; 0 takes a free one.
    int port = 0;
    /// Those that answer requests that have come whole. Only an answer held back by Outage::Slow keeps one waiting.
    int threads = 16;

    /// Where backend.sqlite lives. With none, nothing outlives the server.
    std::filesystem::path dataFolder;
    std::filesystem::path DatabaseFile() const { return dataFolder / "backend.sqlite"; }
    /// Holds config/backend/.
    std::filesystem::path assetsFolder;
    /// Holds the avatar pictures.
    std::filesystem::path bakedFolder;

    std::string clientKey;
    std::string passPhrase;
    std::string trackingToken;
    std::string geolocationKey;

    /// Where the geolocation service says that every caller is.
    std::string countryCode = "US";

    /// Whether simulated players and teams exist.
    bool simulatesPlayers = true;
    /// Whether the game data holds the calendar of special offers, or an empty one.
    bool servesSpecialOffers = true;
    /// Event types whose own windows the event calendar leaves out. A window opened for one is served all the same.
    std::vector<int> quietEventTypes;
    /// Decides who they are and what they do.
    std::uint64_t seed = 1;

    /// Told where a damaged backend.sqlite was set aside as the server started anew, on the thread that found it.
    std::function<void(const std::filesystem::path& aside)> onDamagedFileSetAside;
    /// Told why the server cannot keep its data, such as a folder that went read-only, when that starts, and told an
    /// empty text once it can again or the server ends; on the thread that found it.
    std::function<void(const std::string& failure)> onStorageFailure;
    /// The time. It is called on the server's threads.
    std::function<std::chrono::system_clock::time_point()> clock = std::chrono::system_clock::now;
    /// How long an answer takes during Outage::Slow, in real time.
    std::chrono::milliseconds slowAnswerDelay{3500};
};

} // namespace backend
