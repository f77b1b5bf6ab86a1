/*
 * Runs the start-up of the remote configuration and answers later reads by key. Start launches
 * LoadRemoteData, which waits for the analytics user properties, puts the local level tuning in
 * place, gives the fetch a limited time, parses what is there and compares versions; the debug
 * path skips all of that. Both paths end by raising the ready flags, then the signal, then the
 * report. The local tuning must be read before parsing, since the level step dereferences
 * levelRemoteDatas even when it refuses the remote text.
 */
#include "game/startup/remote/remote_data_controller.h"

#include "engine/assets/assets.h"
#include "engine/core/frame_loop.h"
#include "engine/core/numbers.h"
#include "engine/services/remote_config.h"
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/foundation/extensions/versions.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/stored_record.h"
#include "game/level/content/level_manager.h"
#include "game/services/analytics/event_logger.h"
#include "game/startup/custom_game_settings.h"
#include "game/startup/force_update.h"
#include "game/startup/loading/loading_manager.h"
#include "game/startup/remote/remote_value.h"

#include <algorithm>

REGISTER_TYPE(RemoteDataController);

namespace {

constexpr char LEVEL_REMOTE_DATA_KEY[] = "LevelRemoteDatas";
constexpr char BUILT_IN_LEVEL_TUNING[] = "LevelRemoteDatas.json";
constexpr int FETCH_TIME_OUT_MS = 5000;
constexpr int CUSTOM_DIMENSIONS_DELAY_MS = 1500;

} // namespace

void RemoteDataController::Start() {
    LoadRemoteData();
}

Task RemoteDataController::LoadRemoteData() {
    double requestTime = 0;
    if (isDebugMode || !CustomGameSettings::IsRemoteDataControllerActive) {
        // Holds no levels, so GetLevelRemoteData returns null for any index in this mode.
        levelRemoteDatas = LevelRemoteDatas{.versionDatas = {"0.1", "0.1"}};
    } else {
        co_await WaitUntil(
            [] {
                return UserDataController::Instance() &&
                       UserDataController::Instance()->analyticsUserPropertiesInitialized;
            },
            Lifetime());
        EventLogger::LogRemoteDataRequest();
        ReadLocalLevelRemoteDatas();
        requestTime = Time::Elapsed();
        // Start-up goes on after 5000 ms without an answer. ParseAll then sets "TimeOut" as the
        // issue, unless a step fails.
        requestTimeOut = !co_await WithTimeout(Fetch(), FETCH_TIME_OUT_MS);
        // This object may be gone after the wait, so the check comes before its members are used
        // again.
        Lifetime().ThrowIfCancelled();
        ParseAll();
        co_await NextFrame(Lifetime());
        // Needs forceUpdateVersion, which ParseAll fills in; until then it is "0".
        CheckForceUpdateState();
        QZDebugger::Log("REMOTE DATA LOADED");
    }
    // Also when their step never ran: a new player's gold waits for this.
    splitTestParametersInitialized = true;
    // Raised before the signal, so that a listener calling GetBoolean with the state check gets a
    // value.
    remoteDataReceived = true;
    CommonSignals::OnRemoteDataReceived();
    EventLogger::LogRemoteDataReceived(remoteDataIssueDetail, static_cast<float>(Time::Elapsed() - requestTime));
    ReportCustomDimensions();
}

Task RemoteDataController::Fetch() {
    isFetchActivated = co_await Service<RemoteConfig>().FetchAndActivate();
    if (!isFetchActivated) {
        QZDebugger::LogError("The remote configuration could not be fetched");
    }
}

// LoadRemoteData does not await this, so the received event is not held up by the delay or by the
// win streak system.
Task RemoteDataController::ReportCustomDimensions() {
    co_await Delay(CUSTOM_DIMENSIONS_DELAY_MS, Lifetime());
    co_await WaitUntil([] { return bool(WinStreakSystem::Instance()); }, Lifetime());
    EventLogger::SetCustomDimension03(WinStreakSystem::Instance()->StreakCount());
    EventLogger::SetCustomDimension01(WinStreakBreakerState::Passive, 0);
}

// ReadRemoteValue throws std::invalid_argument for text it cannot convert. Catching it here gives
// callers the fallback, while the parse steps call ReadRemoteValue directly and let the error end
// the step.
template <class T>
T RemoteDataController::GetValue(const std::string& remoteKey, T fallbackValue) const {
    try {
        return ReadRemoteValue(remoteKey, fallbackValue);
    } catch (const std::invalid_argument& error) {
        QZDebugger::LogError("Unreadable remote value", remoteKey, error.what());
        return fallbackValue;
    }
}

// The body of the template is in this file, so other files can link only against the types listed
// here. A new type needs its own line.
template bool RemoteDataController::GetValue(const std::string&, bool) const;
template int RemoteDataController::GetValue(const std::string&, int) const;
template std::int64_t RemoteDataController::GetValue(const std::string&, std::int64_t) const;
template double RemoteDataController::GetValue(const std::string&, double) const;
template std::string RemoteDataController::GetValue(const std::string&, std::string) const;

std::optional<bool> RemoteDataController::GetBoolean(const std::string& remoteKey, bool keyNotExistFallback,
                                                     bool checkRemoteDataState) const {
    if (checkRemoteDataState && !remoteDataReceived) {
        return std::nullopt;
    }
    return GetValue(remoteKey, keyNotExistFallback);
}

bool RemoteDataController::IsKeyExist(const std::string& remoteKey) const {
    return Service<RemoteConfig>().Text(remoteKey).has_value();
}

double RemoteDataController::TryToGetDouble(const std::string& key, double fallbackValue) const {
    return GetValue(key, fallbackValue);
}

float RemoteDataController::GetVersionValue(const std::string& versionString) {
    try {
        return Extensions::GetVersionValue(versionString);
    } catch (const std::invalid_argument&) {
        QZDebugger::LogError("Not a version:", versionString);
        return 0;
    }
}

// The comparison is strict, so an equal version asks for nothing. A malformed remote version
// counts as 0 and does not exceed a current version above 0.
void RemoteDataController::CheckForceUpdateState() {
    if (GetVersionValue(forceUpdateVersion) > GetVersionValue(std::string(Extensions::CURRENT_VERSION))) {
        ForceUpdate::OnForceUpdateRequired();
    }
}

void RemoteDataController::UpdateTargetFPS(int value) {
    Time::SetTargetFrameRate(value);
}

// Tuning stored by an earlier ReadLevelRemoteDatas wins over the built-in file. The state is Local
// for both.
void RemoteDataController::ReadLocalLevelRemoteDatas() {
    levelRemoteDatas = QZPlayerPrefs::GetRecord<LevelRemoteDatas>(PlayerprefKeys::levelRemoteDatas);
    if (!levelRemoteDatas) {
        levelRemoteDatas = Json::Read<LevelRemoteDatas>(Assets::Text(BUILT_IN_LEVEL_TUNING));
    }
    levelRemoteDataState = RemoteDataState::Local;
    LevelManager::Instance()->ValidateLevelDatas();
}

// ParseAll starts this without awaiting it: during gameplay it suspends, and the later parse steps
// run first.
Task RemoteDataController::ReadLevelRemoteDatas() {
    // The tuning must not change under a level that is being played.
    if (LoadingManager::Instance()->isGameplaySceneActive) {
        co_await WaitWhile([] { return LoadingManager::Instance()->isGameplaySceneActive; }, Lifetime());
    }
    const std::string text = ReadRemoteText(LEVEL_REMOTE_DATA_KEY);
    // Unreadable text, or tuning for other versions, leaves the local tuning and its state as they
    // are.
    if (auto remote = Json::TryRead<LevelRemoteDatas>(text);
        remote && Extensions::IsValidVersion(remote->versionDatas)) {
        levelRemoteDataState = RemoteDataState::Active;
        // Keeps the raw text, which the next start reads before its fetch.
        QZPlayerPrefs::SetString(PlayerprefKeys::levelRemoteDatas, text);
        levelRemoteDatas = std::move(remote);
    }
    // Uses the code of whichever tuning is now in force. The flag comes after it, because
    // GetTestVariationID answers with an empty string until the flag is set.
    ConcatTestVariation(levelRemoteDatas->balanceCode);
    isTestVariationReadyToUse = true;
    LevelManager::Instance()->ValidateLevelDatas();
}

const LevelRemoteData* RemoteDataController::GetLevelRemoteData(int levelIndex) {
    if (!levelRemoteDatas) {
        return nullptr;
    }
    // The cached state starts empty, so the first call that gets here logs, and later ones only
    // after a change of state.
    if (cachedLevelRemoteDataState != levelRemoteDataState) {
        cachedLevelRemoteDataState = levelRemoteDataState;
        EventLogger::LogLevelRemoteDataState(levelRemoteDataState);
    }
    // The result points into levelDatas, which ReadLevelRemoteDatas can replace.
    const auto found = std::ranges::find(levelRemoteDatas->levelDatas, levelIndex, &LevelRemoteData::lvl);
    return found != levelRemoteDatas->levelDatas.end() ? &*found : nullptr;
}

// In "A_TestB_C" the key "Test" is found at 2, and five characters from there give "TestB". "Test"
// at the very end or "Test_" gives an empty string, and "Test12" gives "Test1". Only the first
// occurrence is looked at.
std::string RemoteDataController::GetTestVariationID(const std::string& variantStartKey) const {
    const std::size_t start = testVariation.find(variantStartKey);
    if (!isTestVariationReadyToUse || start == std::string::npos) {
        return "";
    }
    // The id becomes part of scene names and paths.
    const std::string id = testVariation.substr(start, variantStartKey.size() + 1);
    // The cast is needed because std::isalnum is undefined for negative char values.
    const bool isPlain = id.size() > variantStartKey.size() && std::isalnum(static_cast<unsigned char>(id.back()));
    return isPlain ? id : "";
}

// An empty key adds nothing, not even a separator. "A" and then "TestB" give "A_TestB".
void RemoteDataController::ConcatTestVariation(const std::string& key) {
    if (!key.empty()) {
        testVariation += testVariation.empty() ? key : "_" + key;
    }
}
