#pragma once

#include "engine/assets/assets.h"
#include "game/foundation/singleton.h"
#include "game/startup/assets/download_operation_result.h"

NAMED_ENUM(AddressableAssetSource, ZudOriv, PayAndProceed, DailyBonus);

/// A bundle that a feature has downloaded. The source and the id tell bundles apart.
struct AddressableAssetBundleData {
    void Describe(Fields& fields);
    bool operator==(const AddressableAssetBundleData& other) const { return source == other.source && ID == other.ID; }

    AddressableAssetSource source = AddressableAssetSource::ZudOriv;
    std::string ID;
    std::string guid;
};

/// The game's one way to downloadable content. At start it checks that the service still serves this build, and drops
/// the recorded bundles that no longer load. A loaded asset is freed with its last pointer.
class AddressableAssetsManager : public Singleton<AddressableAssetsManager> {
public:
    template <class T>
    using Download = std::pair<DownloadOperationResult, std::shared_ptr<T>>;

    /// Never, when the service refuses this build.
    bool IsInitialized() const { return isInitialized; }

    /// The key names the download in logs and analytics. The asset may be null even on success.
    template <class T>
    static TaskOf<Download<T>> TryToDownloadDependencies(std::string guid, int timeOutSeconds, std::string key) {
        const DownloadOperationResult result = co_await DownloadDependencies(guid, timeOutSeconds, key);
        if (result != DownloadOperationResult::Success) {
            co_return Download<T>(result, nullptr);
        }
        co_return Download<T>(result, co_await TryToLoadAsset<T>(guid));
    }

    /// Anything that has a codec: a catalog, a `Sprite`, a `Prefab`. Null when it does not load. The kind names it in
    /// the log and in analytics.
    template <class T>
    static TaskOf<std::shared_ptr<T>> TryToLoadAsset(std::string guid, std::string kind = "Asset") {
        const auto asset = std::make_shared<T>();
        const bool isLoaded = co_await Load(guid, kind, TypeName(typeid(T)),
                                            [asset](const Value& bundle) { *asset = FromAsset<T>(bundle); });
        co_return isLoaded ? asset : nullptr;
    }
    /// A new root of the scene; empty when it does not load.
    static TaskOf<Ref<Node>> TryToLoadGameObject(std::string guid);

    /// The bytes still to download; nothing when that could not be found out.
    static TaskOf<std::optional<std::int64_t>> CheckDownloadSize(std::string guid);
    static bool IsDownloading(const std::string& guid);

    static std::vector<AddressableAssetBundleData>
    GetCachedAddressableAssetBundleData(std::optional<AddressableAssetSource> source = std::nullopt);
    static void AddAddressableAssetBundleData(const AddressableAssetBundleData& bundle);
    static void ClearCacheBundle(const AddressableAssetBundleData& bundle);

protected:
    void Awake() override;

private:
    Task Initialize();
    static Task VerifyCachedAddressableBundles();
    static TaskOf<DownloadOperationResult> DownloadDependencies(std::string guid, int timeOutSeconds, std::string key);
    static TaskOf<bool> Load(std::string guid, std::string kind, std::string typeName,
                             std::function<void(const Value&)> read);

    bool isInitialized = false;
};
