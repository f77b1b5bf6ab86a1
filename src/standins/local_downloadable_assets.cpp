/*
 * Imitates downloadable bundles with text files from the game's assets. A download copies the
 * offered text into a cache in the data folder, and a load reads it back from there. Built-in
 * bundles need neither the cache nor a connection. The size and the load rest on the same check of
 * the cached copy, so they agree on whether a download is needed. Faults imitate a lost
 * connection, a refusal, a slow line and a full disk.
 */
#include "engine/assets/assets.h"
#include "engine/core/crypto.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/services/downloadable_assets.h"

namespace {

constexpr int HTTP_OK = 200;
constexpr int HTTP_FORBIDDEN = 403;
constexpr int DOWNLOAD_MS = 200;
constexpr int SLOW_DOWNLOAD_MS = 600'000;
constexpr std::int64_t MEGABYTE = 1024 * 1024;

const Fault noConnection("assets-connection");
const Fault noSpace("assets-space");
const Fault forbidden("assets-forbidden");
const Fault slow("assets-slow");

std::optional<std::filesystem::path> CacheFile(const std::string& guid) {
    return Files::Under(Paths::Data(), {"cache", "bundles", guid});
}

std::optional<std::string> Offered(const std::string& guid) {
    // The guid becomes part of a path, so one that is not a plain name counts as not offered.
    return Files::IsPlainName(guid) ? Assets::TryText("downloads/" + guid + ".yaml") : std::nullopt;
}

/// Bundles that ship inside the build, like a local group: always in the catalog, never to download.
std::optional<std::string> BuiltIn(const std::string& guid) {
    return Files::IsPlainName(guid) ? Assets::TryText("builtin/" + guid + ".yaml") : std::nullopt;
}

std::optional<std::string> Cached(const std::string& guid) {
    const std::optional<std::string> offered = Offered(guid);
    // The path is used without a check because Offered has already required a plain name.
    const std::optional<std::string> cached = offered ? Files::TryRead(*CacheFile(guid)) : std::nullopt;
    // A copy whose digest differs from that of the offered text, as after the offer has changed,
    // counts as not cached and has to be downloaded again.
    return cached && Crypto::Sha256(*cached) == Crypto::Sha256(*offered) ? cached : std::nullopt;
}

bool IsOffline() {
    return noConnection.IsOn() || !Device::IsNetworkReachable();
}

/// Offers the files assets/downloads/<guid>.yaml, and caches them in the data folder. The files
/// assets/builtin/<guid>.yaml come with the build and load offline.
class LocalDownloadableAssets : public DownloadableAssets {
public:
    TaskOf<int> CheckCatalog() override {
        co_await NextFrame();
        if (IsOffline()) {
            // Zero stands for no HTTP answer at all.
            co_return 0;
        }
        co_return forbidden.IsOn() ? HTTP_FORBIDDEN : HTTP_OK;
    }

    TaskOf<bool> IsInCatalog(std::string guid) override {
        co_await NextFrame();
        co_return Offered(guid).has_value() || BuiltIn(guid).has_value();
    }

    TaskOf<std::optional<std::int64_t>> GetDownloadSize(std::string guid) override {
        co_await NextFrame();
        if (BuiltIn(guid)) {
            co_return 0;
        }
        const std::optional<std::string> offered = Offered(guid);
        if (!offered) {
            // Nothing means an unknown bundle, while 0 means that there is nothing left to
            // download.
            co_return std::nullopt;
        }
        co_return Cached(guid) ? 0 : std::ssize(*offered);
    }

    TaskOf<std::string> Download(std::string guid) override {
        if (BuiltIn(guid)) {
            co_await NextFrame();
            co_return "";
        }
        co_await UnscaledDelay(DOWNLOAD_MS);
        // A slow connection holds the download back until it recovers, or for far longer than anyone waits.
        if (slow.IsOn()) {
            co_await WithTimeout(WaitUntil([] { return !slow.IsOn(); }), SLOW_DOWNLOAD_MS);
        }
        const std::optional<std::string> offered = Offered(guid);
        // Looked at after the waits, so a connection lost during the download still fails it. This
        // comes before the HTTP errors, which need a connection.
        if (IsOffline()) {
            co_return CONNECTION_PROBLEM;
        }
        if (forbidden.IsOn() || !offered) {
            // An unknown bundle gives 404 even while the forbidden fault is on.
            co_return offered ? "HTTP 403" : "HTTP 404";
        }
        // The empty text means success. Any failed write is reported as a lack of space.
        co_return Files::TryWrite(*CacheFile(guid), *offered) ? "" : "NoSpace";
    }

    TaskOf<std::optional<std::string>> Load(std::string guid) override {
        co_await NextFrame();
        if (std::optional<std::string> builtIn = BuiltIn(guid)) {
            co_return builtIn;
        }
        co_return Cached(guid);
    }

    void ClearCache(const std::string& guid) override {
        std::error_code error;
        // When the file does not exist, remove returns false without setting an error, so clearing
        // a bundle that was never cached gives no warning.
        if (const auto file = CacheFile(guid); file && !std::filesystem::remove(*file, error) && error) {
            Log::Warning("Could not delete {}: {}", file->string(), error.message());
        }
    }

    // Whole megabytes, rounded down: 5,000,000 free bytes give 4.
    std::int64_t FreeMegabytes() const override { return noSpace.IsOn() ? 0 : Device::FreeDiskSpace() / MEGABYTE; }
};

const Provide<DownloadableAssets, LocalDownloadableAssets> downloadableAssets;

} // namespace
