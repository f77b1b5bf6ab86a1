/*
 * Reports faults that the game finds in itself. Each report sends an exception event to tracking
 * and, depending on the fault, adds crash reports, an error event, a product report or history.
 * Duplicate currency objects take a path of their own, which uses up the codes that screens have
 * left in a list shared over the run.
 */
#include "engine/assets/scene_loader.h"
#include "engine/services/crash_reports.h"
#include "game/level/loop/game_manager.h"
#include "game/services/analytics/reports/reporting.h"

using namespace Reporting;
using EventTrackingService::LogExceptionEvent;

namespace {

PerRun<std::vector<std::string>> duplicateCurrencyObjectErrorKeys;

// Holds what the two asset faults have in common. It doesn't look at the mute switch, so callers
// must do so first. They also send the error event themselves, since one builds its text with `Id`
// and the other appends the key directly.
void ReportAssetFault(const std::string& name, const std::string& key) {
    LogExceptionEvent(name, {{"asset", key}});
    Service<CrashReports>().LogException(name + key);
    History(name, key);
}

} // namespace

void EventLogger::LogAddressableAssetLoadingBeforeDownloadError(const std::string& key) {
    if (IsMuted()) {
        return;
    }
    ReportAssetFault("AddressableAssetLoadingBeforeDownload", key);
    ErrorEvent(Id("AddressableAssetLoadingBeforeDownload", key));
}

void EventLogger::LogAddressableBundleNotAvailableError(const std::string& key) {
    if (IsMuted()) {
        return;
    }
    ReportAssetFault("AddressableBundleNotAvailable", key);
    ErrorEvent("AddressableBundleNotAvailable" + key);
}

void EventLogger::LogPoolObjectDuplicated(const std::string& poolObjectType) {
    if (IsMuted()) {
        return;
    }
    const std::string& scene = SceneLoader::ActiveName();
    Product("PoolObjectDuplicated", {{"ObjectType", poolObjectType}, {"SceneName", scene}});
    LogExceptionEvent("PoolObjectDuplicated", {{"objectType", poolObjectType}});
    ErrorEvent(fmt::format("PoolObjectDuplicated_{}_{}", poolObjectType, scene));
}

void EventLogger::LogDuplicateObjectError(const std::string& poolObjectType) {
    if (IsMuted()) {
        return;
    }
    // Currency objects are told apart by the screens' codes instead of the level's result and the
    // scene. The return keeps the fault from being reported a second time below.
    if (poolObjectType == "CurrencyObject") {
        LogDuplicateCurrencyObjectError();
        return;
    }
    const auto game = GameManager::Instance();
    // Without a game manager, the level counts as not won.
    const bool isWon = game && game->IsGameStatusMatch(GameStatus::Success);
    const std::string message =
        fmt::format("DuplicateObjectError_{}_{}_{}", poolObjectType, FlagText(isWon), SceneLoader::ActiveName());
    Service<CrashReports>().LogException(message);
    LogExceptionEvent("DuplicateObjectError", {{"objectType", poolObjectType}, {"isGameStatusSuccess", isWon}});
    ErrorEvent(message);
}

void EventLogger::LogDuplicateCurrencyObjectError() {
    // Takes the codes and empties the list in one step, so the next report holds only codes left
    // after this one. Codes "A1" and "B2" give "DuplicateObjectError_-A1-B2"; with no codes, only
    // the prefix is sent.
    const std::vector<std::string> codes = std::exchange(*duplicateCurrencyObjectErrorKeys, {});
    std::string message = "DuplicateObjectError_";
    for (const std::string& code : codes) {
        message += "-" + code;
    }
    Service<CrashReports>().Log(message);
    LogExceptionEvent("DuplicateObjectError", {{"objectTypes", codes}});
    ErrorEvent(message);
}

void EventLogger::AddDuplicateCurrencyObjectErrorKey(const std::string& code) {
    // Codes are collected even while muted, with repeats and in the order they were left.
    duplicateCurrencyObjectErrorKeys->push_back(code);
}

// Tracking gets the function's name as a parameter, while crash reports get it as the end of the
// text.
void EventLogger::LogInputDownError(const std::string& functionName) {
    LogExceptionEvent("InputDownAlreadyEnabledError", {{"functionName", functionName}});
    Service<CrashReports>().LogException("InputDownAlreadyEnabledError_" + functionName);
}
