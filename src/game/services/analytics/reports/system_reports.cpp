/*
 * Reports system events, such as remote data, screens, frame rate and asset downloads, through the
 * helpers of Reporting. Each method first asks IsMuted and sends nothing when that is true. The
 * simplest events go through ReportName, ReportText or ReportDuration; the others call Product,
 * Track and their neighbours one by one, because the payloads differ. In those calls the property
 * keys start with a capital for Product and in lower case for Track.
 */
#include "engine/assets/scene_loader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/platform/device.h"
#include "game/services/analytics/reports/reporting.h"
#include "game/startup/remote/remote_data_controller.h"

using namespace Reporting;

void EventLogger::LogForceUpdateRequired() {
    if (IsMuted()) {
        return;
    }
    ReportName(EventType::OtherEvent, "ForceUpdateRequired");
}

void EventLogger::LogRestartGame() {
    if (IsMuted()) {
        return;
    }
    ReportName(EventType::OtherEvent, "RestartGame");
}

void EventLogger::LogRemoteDataRequest() {
    if (IsMuted()) {
        return;
    }
    ReportName(EventType::OtherEvent, "RemoteDataRequested");
}

void EventLogger::LogRemoteDataReceived(const std::string& occurredIssue, float duration) {
    if (IsMuted()) {
        return;
    }
    // An empty occurredIssue means no issue. With "Timeout" Design gets the id
    // "RemoteDataReceived:Timeout"; with an empty one the id is the bare name, and Track still
    // sends its key, with an empty Value.
    const bool hasIssue = !occurredIssue.empty();
    const std::string suffix = hasIssue ? ":" + occurredIssue : "";
    Product("RemoteDataReceived", {{"Duration", duration}});
    Track(EventType::OtherEvent, "RemoteDataReceived",
          {{"duration", duration}, {"occuredIssue", hasIssue ? Value(occurredIssue) : Value()}});
    Design("RemoteDataReceived" + suffix, duration);
    History("RemoteDataReceived", suffix, duration);
}

void EventLogger::LogLevelRemoteDataState(RemoteDataState remoteDataState) {
    if (IsMuted()) {
        return;
    }
    // The state goes out as the name of the enum value, so renaming a value changes what is
    // reported.
    ReportText(EventType::OtherEvent, "LevelRemoteDataState", "State", "state", EnumName(remoteDataState));
}

void EventLogger::LogInformationPanelDisplayed(const std::string& source) {
    if (IsMuted()) {
        return;
    }
    ReportText(EventType::OtherEvent, "InformationPanelDisplayed", "Source", "source", source);
}

void EventLogger::LogUpdateRewardDisplayed(const ReportedEnum& type) {
    if (IsMuted()) {
        return;
    }
    ReportText(EventType::OtherEvent, "UpdateRewardDisplayed", "Type", "type", type.name);
}

void EventLogger::LogUpdateRewardClaimed(const ReportedEnum& type) {
    if (IsMuted()) {
        return;
    }
    ReportText(EventType::OtherEvent, "UpdateRewardClaimed", "Type", "type", type.name);
}

void EventLogger::LogUserLeftDueToLives() {
    if (IsMuted()) {
        return;
    }
    Product("UserLeftDueToLives");
    Track(EventType::OtherEvent, "UserLeftDueToLives");
    Design("UserLeftDueToLives", LevelNumber());
}

void EventLogger::LogScreen() {
    if (IsMuted()) {
        return;
    }
    const std::string& scene = SceneLoader::ActiveName();
    // A scene whose name holds "Level-" anywhere is reported by LevelLabel(), other scenes by
    // their own name.
    const std::string screen = Strings::Contains(scene, "Level-") ? LevelLabel() : scene;
    Product(ProductAnalytics::EVENT_SCREEN_VIEW, {{"ScreenName", screen}});
    Track(EventType::OtherEvent, "ScreenView", {{"scene", screen}});
}

void EventLogger::LogFrameCountIncreased(int increaseAmount) {
    if (IsMuted()) {
        return;
    }
    // Product gets the amount as text and the other calls get a number: 30 goes out as "30" here
    // and as 30 below.
    Product("FrameCountIncreased", {{"IncreaseAmount", std::to_string(increaseAmount)}});
    Track(EventType::DeviceEvent, "FrameCountIncreased", {{"increaseAmount", increaseAmount}});
    Design("FrameCountIncreased", increaseAmount);
    Log::Info("Log Frame Count Increased: {}", increaseAmount);
}

void EventLogger::LogLowFPS(int averageFPS) {
    if (IsMuted()) {
        return;
    }
    Product("LowFPS", {{"DeviceName", Device::Model()}, {"Level", LevelLabel()}, {"FPS", averageFPS}});
    Track(EventType::DeviceEvent, "LowFPS", {{"fps", averageFPS}});
    // The id is built from the event and the level, without the frame rate, so readings of 18 and
    // 22 on one level share an id.
    ErrorEvent(Id("LowFPS", LevelLabel()));
}

void EventLogger::LogAddressableInitializeStarted() {
    if (IsMuted()) {
        return;
    }
    ReportName(EventType::OtherEvent, "AddressableInitializeStarted");
}

void EventLogger::LogAddressableInitializeFinished(float duration) {
    if (IsMuted()) {
        return;
    }
    ReportDuration(EventType::OtherEvent, "AddressableInitializeFinished", duration);
}

void EventLogger::LogAddressableAssetDownloading(const std::string& key) {
    if (IsMuted()) {
        return;
    }
    Product("AddressableAssetDownloading", {{"Asset", key}});
    // The event type already says Addressable, so the name given to Track drops that prefix.
    Track(EventType::AddressableEvent, "AssetDownloading", {{"asset", key}});
    Design(Id("AddressableAssetDownloading", key));
    History("AddressableAssetDownloading", key);
}

void EventLogger::LogAddressableAssetDownloaded(const std::string& key, int tryCount) {
    if (IsMuted()) {
        return;
    }
    Product("AddressableAssetDownloaded", {{"Asset", key}, {"Try", tryCount}});
    Track(EventType::AddressableEvent, "AssetDownloaded", {{"asset", key}, {"try", tryCount}});
    // The try count is passed as the value and not as part of the id, so a second try of an asset
    // reports under the same id as the first.
    Design(Id("AddressableAssetDownloaded", key), tryCount);
    History("AddressableAssetDownloaded", key);
}

void EventLogger::LogAddressableAssetDownloadFailed(const std::string& key, const std::string& reason, int tryCount) {
    if (IsMuted()) {
        return;
    }
    Product("AddressableAssetDownloadFailed", {{"Asset", key}, {"Reason", reason}, {"Try", tryCount}});
    Track(EventType::AddressableEvent, "AssetDownloadFailed", {{"asset", key}, {"reason", reason}, {"try", tryCount}});
    // The reason comes before the key in the id and in the history entry. Swapping them would
    // start new ids for the same failures.
    Design(Id("AddressableAssetDownloadFailed", reason, key), tryCount);
    History("AddressableAssetDownloadFailed", reason, key, tryCount);
}
