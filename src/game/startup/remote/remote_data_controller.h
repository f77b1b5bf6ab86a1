#pragma once

#include "engine/core/named_enum.h"
#include "game/foundation/singleton.h"
#include "game/startup/remote/level_remote_data.h"
#include "game/startup/remote/multipliers.h"

/// Where the level tuning in use comes from.
NAMED_ENUM(RemoteDataState, None, Passive, Active, Local);

/// Fetches the remote configuration once, at start, and hands its settings to their owners. Afterwards it answers reads
/// by key. Everything works with its fallback until `remoteDataReceived`.
class RemoteDataController : public Singleton<RemoteDataController> {
public:
    static constexpr char LEVEL_VARIANT_KEY[] = "Test";

    /// For bool, int, std::int64_t, double and std::string. The fallback stands in for a key without a remote value,
    /// and for one that cannot be read as the type, which is logged.
    template <class T>
    T GetValue(const std::string& remoteKey, T fallbackValue) const;
    std::string GetValue(const std::string& remoteKey, const char* fallbackValue) const {
        return GetValue<std::string>(remoteKey, fallbackValue);
    }
    /// With `checkRemoteDataState`, nothing until the data is received.
    std::optional<bool> GetBoolean(const std::string& remoteKey, bool keyNotExistFallback,
                                   bool checkRemoteDataState) const;
    bool IsKeyExist(const std::string& remoteKey) const;
    double TryToGetDouble(const std::string& key, double fallbackValue) const;
    /// A multiplier that is negative or absurd counts as missing.
    float ReadMultiplier(const std::string& key, float fallback) const;

    /// Orders versions. "current" is the game's own; a malformed one counts as 0.
    static float GetVersionValue(const std::string& versionString);
    void CheckForceUpdateState();
    void UpdateTargetFPS(int value);

    /// Null for a level without tuning. The pointer must not be kept.
    const LevelRemoteData* GetLevelRemoteData(int levelIndex);
    /// The key and the letter or digit that follows it in the player's variant text, such as "TestB"; else empty.
    std::string GetTestVariationID(const std::string& variantStartKey) const;
    void ConcatTestVariation(const std::string& key);

    /// The start-up has finished, whatever its outcome.
    bool remoteDataReceived = false;
    bool requestTimeOut = false;
    /// The `Multipliers` are final.
    bool splitTestParametersInitialized = false;
    /// The parse step that failed, "TimeOut", or empty.
    std::string remoteDataIssueDetail;
    /// The balance codes of the player's split tests, joined by "_".
    std::string testVariation;
    bool isTestVariationReadyToUse = false;
    std::optional<LevelRemoteDatas> levelRemoteDatas;
    RemoteDataState levelRemoteDataState = RemoteDataState::None;

    std::optional<bool> isPushNotificationsActive;
    int minLevelToSkipWinAnimations = 0;
    int guidePanelType = 1;
    bool isNewTutorialUIActive = false;
    std::string autoHighlightLevelsAndIntervals = "0,3,5,4,15,7";

    /// Skips the fetch.
    static inline PerRun<bool> isDebugMode;

protected:
    void Start() override;

private:
    Task LoadRemoteData();
    Task Fetch();
    void ParseAll();
    Task ReportCustomDimensions();

    void ParseTargetFPSData();
    void ParseSplitTestParameters();
    void ParseOfferSplitTests();
    void ParseSplitTestNames();

    void ReadLocalLevelRemoteDatas();
    Task ReadLevelRemoteDatas();

    std::string forceUpdateVersion = "0";
    bool isFetchActivated = false;
    std::optional<RemoteDataState> cachedLevelRemoteDataState;
};
