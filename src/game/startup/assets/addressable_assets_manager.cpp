/*
 * Downloads bundles, loads assets out of them and keeps a stored list of the bundles that features
 * have recorded. Awake starts a catalog check and then a pass over that list, and the manager
 * counts as initialized only after both. A download goes through size, free room and queue before
 * the fetch and a trial load; the queue and the failure counts are shared by all callers.
 * Downloading does not record a bundle: that takes a call to AddAddressableAssetBundleData, and
 * the pass at start covers recorded bundles only.
 */
#include "game/startup/assets/addressable_assets_manager.h"

#include "engine/assets/prefab.h"
#include "engine/core/numbers.h"
#include "engine/core/strings.h"
#include "engine/core/yaml.h"
#include "engine/services/downloadable_assets.h"
#include "game/foundation/diagnostics/scene_console.h"
#include "game/foundation/storage/stored_record.h"
#include "game/services/analytics/event_logger.h"
#include "game/startup/assets/addressable_extensions.h"
#include "game/startup/force_update.h"

#include <algorithm>
#include <set>

REGISTER_TYPE(AddressableAssetsManager);

using QZ::SceneConsole;

namespace {

/// Raising it clears every player's bundles.
constexpr char CATALOG_VERSION[] = "4";
constexpr int HTTP_FORBIDDEN = 403;
constexpr int CATALOG_TIME_OUT_MS = 10'000;
constexpr int SPARE_MEGABYTES = 100;
constexpr double MEGABYTE = 1024 * 1024;

// Holds the guids being fetched, entered just before the fetch and taken out after it;
// IsDownloading answers from here.
PerRun<std::set<std::string>> downloadQueue;
/// By key, since its last success.
PerRun<std::map<std::string, int>> failTryCounts;

DownloadableAssets& Store() {
    return Service<DownloadableAssets>();
}

// The first fragment contained in the text wins, and text matching none gives UnknownError. The
// messages "NoSpace" and "CRC mismatch" used below must keep these fragments, or analytics would
// lose their reasons.
std::string ReasonOf(std::string_view error) {
    constexpr std::pair<const char*, const char*> REASONS[] = {
        {DownloadableAssets::CONNECTION_PROBLEM, "ConnectionError"},
        {"403", "InaccessibleFileError"},
        {"NoSpace", "NoSpaceError"},
        {"CRC", "CRCMismatchError"}};
    for (const auto& [fragment, reason] : REASONS) {
        if (Strings::Contains(error, fragment)) {
            return reason;
        }
    }
    return "UnknownError";
}

void ReportFailure(const std::string& key, const std::string& error) {
    // A key seen for the first time starts at 0 and is raised before it is logged, so the first
    // failure is reported as 1.
    EventLogger::LogAddressableAssetDownloadFailed(key, ReasonOf(error), ++(*failTryCounts)[key]);
    SceneConsole::LogError(fmt::format("Failed to download dependencies for {}: {}", key, error));
}

bool HasRoomFor(std::int64_t bytes) {
    // The size is rounded to whole megabytes and the comparison is strict: a bundle of 20.4 MB
    // needs more than 20 + 100 = 120 free, so exactly 120 is refused.
    return Numbers::Round(static_cast<double>(bytes) / MEGABYTE) + SPARE_MEGABYTES <
           static_cast<double>(Store().FreeMegabytes());
}

TaskOf<bool> IsCatalogSupported() {
    const TaskOf<int> check = Store().CheckCatalog();
    const bool hasAnswered = co_await WithTimeout(check, CATALOG_TIME_OUT_MS);
    // Only a 403 received within the ten seconds refuses the build. Silence or another status lets
    // the start go on, so a slow network does not force an update. The result is read only after
    // an answer has come.
    co_return !hasAnswered || check.Result() != HTTP_FORBIDDEN;
}

/// Gives the error's text, or an empty one.
TaskOf<std::string> FetchAndProbe(std::string guid, int timeOutSeconds, std::string key) {
    const TaskOf<std::string> download = Store().Download(guid);
    if (!co_await WithTimeout(download, timeOutSeconds * 1000.0)) {
        co_return "The download took too long";
    }
    // A failed download returns its own error without a trial load, and a good one that loads
    // returns the empty text. Only a download that reported success but cannot be loaded goes on
    // to the lines below.
    if (!download.Result().empty() || co_await Store().Load(guid)) {
        co_return download.Result();
    }
    EventLogger::LogAddressableAssetLoadingBeforeDownloadError(key);
    EventLogger::LogAddressableBundleNotAvailableError(key);
    co_return "CRC mismatch";
}

} // namespace

void AddressableAssetBundleData::Describe(Fields& fields) {
    fields("source", source);
    fields("ID", ID);
    fields("guid", guid);
}

void AddressableAssetsManager::Awake() {
    Singleton::Awake();
    // A duplicate that is not the singleton must not run the check again. Awake does not wait for
    // the task, so other code has to ask IsInitialized.
    if (IsInstance()) {
        Initialize();
    }
}

Task AddressableAssetsManager::Initialize() {
    // On refusal the method ends here: the recorded bundles stay untouched and isInitialized stays
    // false.
    if (!co_await IsCatalogSupported()) {
        ForceUpdate::OnForceUpdateRequired();
        co_return;
    }
    co_await VerifyCachedAddressableBundles();
    isInitialized = true;
}

Task AddressableAssetsManager::VerifyCachedAddressableBundles() {
    const bool isNewCatalog =
        QZPlayerPrefs::GetString(PlayerprefKeys::addressableAssetCatalogVersion) != CATALOG_VERSION;
    if (isNewCatalog) {
        Log::Warning("ForceClearCacheBundleForCatalogVersionUpdate");
        QZPlayerPrefs::SetString(PlayerprefKeys::addressableAssetCatalogVersion, CATALOG_VERSION);
    }
    // The loop walks its own copy of the list, so ClearCacheBundle may rewrite the stored one
    // meanwhile.
    for (const AddressableAssetBundleData& bundle : GetCachedAddressableAssetBundleData()) {
        // With a new catalog version every recorded bundle goes without a trial load; otherwise
        // only those that fail to load do.
        if (isNewCatalog || !co_await Store().Load(bundle.guid)) {
            ClearCacheBundle(bundle);
        }
    }
}

TaskOf<DownloadOperationResult> AddressableAssetsManager::DownloadDependencies(std::string guid, int timeOutSeconds,
                                                                               std::string key) {
    const std::optional<std::int64_t> size = co_await CheckDownloadSize(guid);
    if (!size) {
        ReportFailure(key, "The size is unknown");
        co_return DownloadOperationResult::ConnectionError;
    }
    // Zero bytes left means the content is already here: success without a download event, and the
    // key's failure count stays as it was.
    if (*size == 0) {
        SceneConsole::Log("Already exist dependencies for " + key);
        co_return DownloadOperationResult::Success;
    }
    if (!HasRoomFor(*size)) {
        ReportFailure(key, "NoSpace");
        co_return DownloadOperationResult::FreeSpaceError;
    }
    if (downloadQueue->erase(guid) > 0) {
        SceneConsole::Log("Already exist dependencies in download queue: " + key);
        co_return DownloadOperationResult::Aborted;
    }

    downloadQueue->insert(guid);
    SceneConsole::Log("Downloading dependencies for " + key);
    EventLogger::LogAddressableAssetDownloading(key);
    const std::string error = co_await FetchAndProbe(guid, timeOutSeconds, key);
    // Taken out before the error is examined, so a failed fetch does not leave the guid marked as
    // downloading.
    downloadQueue->erase(guid);
    if (!error.empty()) {
        ReportFailure(key, error);
        // The caller gets ConnectionError for a time-out and a CRC mismatch alike; the finer
        // reason goes only to analytics and the logs.
        co_return DownloadOperationResult::ConnectionError;
    }
    SceneConsole::LogSuccess("Successfully downloaded dependencies for " + key);
    // Logs how many failures came before this success and sets the count back to 0: after two
    // failures it logs 2, and the next failure counts as 1 again.
    EventLogger::LogAddressableAssetDownloaded(key, std::exchange((*failTryCounts)[key], 0));
    co_return DownloadOperationResult::Success;
}

TaskOf<bool> AddressableAssetsManager::Load(std::string guid, std::string kind, std::string typeName,
                                            std::function<void(const Value&)> read) {
    // An unknown size does not compare as greater than zero, so it raises no error here. Even when
    // bytes are missing, the load is still attempted after the report.
    if (co_await CheckDownloadSize(guid) > 0) {
        constexpr char TOO_EARLY[] = "YOU TRIED TO LOAD BEFORE DEPENDENCIES DOWNLOADED! ITS A BUG!";
        Log::Error("{}", TOO_EARLY);
        SceneConsole::LogError(TOO_EARLY);
        EventLogger::LogAddressableAssetLoadingBeforeDownloadError(guid + "-" + kind);
    }
    Log::Info("Attempting to load {} @ {}", kind, guid);
    const std::optional<std::string> bundle =
        co_await AddressableSystem::Extensions::WaitForComplete(Store().Load(guid));
    if (!bundle) {
        Log::Error("Failed to load {} @ {}: it is not in the cache", kind, guid);
        co_return false;
    }
    // The callback fills the caller's asset. A ValueError from parsing or reading becomes false,
    // which TryToLoadAsset turns into a null pointer.
    try {
        read(Yaml::Parse(*bundle, guid));
    } catch (const ValueError& error) {
        Log::Error("Failed to load {} @ {}: {}", kind, guid, error.what());
        co_return false;
    }
    Log::Info("Successfully loaded {} @ {}: {}", kind, guid, typeName);
    co_return true;
}

TaskOf<Ref<Node>> AddressableAssetsManager::TryToLoadGameObject(std::string guid) {
    const std::shared_ptr<Prefab> prefab = co_await TryToLoadAsset<Prefab>(guid, "GameObject");
    co_return prefab ? Instantiate(*prefab) : nullptr;
}

TaskOf<std::optional<std::int64_t>> AddressableAssetsManager::CheckDownloadSize(std::string guid) {
    return Store().GetDownloadSize(std::move(guid));
}

bool AddressableAssetsManager::IsDownloading(const std::string& guid) {
    return downloadQueue->contains(guid);
}

std::vector<AddressableAssetBundleData>
AddressableAssetsManager::GetCachedAddressableAssetBundleData(std::optional<AddressableAssetSource> source) {
    using Bundles = std::vector<AddressableAssetBundleData>;
    Bundles bundles = QZPlayerPrefs::GetRecord<Bundles>(PlayerprefKeys::addressableAssetBundleData).value_or(Bundles());
    // Without a source nothing is erased and the whole list is returned; a missing record has
    // already become an empty list.
    std::erase_if(bundles,
                  [source](const AddressableAssetBundleData& bundle) { return source && bundle.source != source; });
    return bundles;
}

void AddressableAssetsManager::AddAddressableAssetBundleData(const AddressableAssetBundleData& bundle) {
    auto bundles = GetCachedAddressableAssetBundleData();
    // Equality ignores the guid, so a bundle whose source and ID are already recorded leaves the
    // stored entry as it is.
    if (std::ranges::count(bundles, bundle) == 0) {
        bundles.push_back(bundle);
        QZPlayerPrefs::SetRecord(PlayerprefKeys::addressableAssetBundleData, bundles);
    }
}

// Drops the cached content by guid and the record by source and ID, then writes the shortened list
// back.
void AddressableAssetsManager::ClearCacheBundle(const AddressableAssetBundleData& bundle) {
    auto bundles = GetCachedAddressableAssetBundleData();
    std::erase(bundles, bundle);
    Store().ClearCache(bundle.guid);
    QZPlayerPrefs::SetRecord(PlayerprefKeys::addressableAssetBundleData, bundles);
    SceneConsole::Log("Cleared bundle: " + bundle.ID);
}
