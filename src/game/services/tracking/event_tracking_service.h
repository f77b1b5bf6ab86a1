#pragma once

#include "engine/core/task.h"
#include "game/services/tracking/event_tracking_settings.h"
#include "game/services/tracking/purchased_product.h"

#include <filesystem>

/// The client of the game's own tracking service. An event is sent at once; one that fails is queued, a full queue
/// becomes a batch file, and batch files are sent again at start and whenever a later event gets through.
namespace EventTrackingService {

/// At start, and again when the player changes accounts.
void Initialize();
/// The next event reads the player's id, the versions and the device anew.
void Reset();
/// The override by remote configuration.
void UpdateSettings(std::shared_ptr<EventTrackingSettings> settings);

bool IsEventCanBeLogged(EventType type);
void LogCustomEvent(EventType eventType, const std::string& eventName, const Parameters& parameters = {});
/// Puts the state of the level being played first.
void LogProgressionEvent(const std::string& eventName, const Parameters& parameters = {});
void LogBusinessEvent(const std::string& eventName, const Parameters& parameters);
/// `source` is the number of a purchase source.
void LogBusinessEvent(const std::string& eventName, const PurchasedProduct& purchasedProduct, float packageCoefficient,
                      PurchaseStatus status, int source, const Parameters& parameters);
/// Puts the active scene's name first.
void LogExceptionEvent(const std::string& eventName, const Parameters& parameters);

/// Writes the queue to a new batch file.
void SaveCachedLogs();
/// Sends the batch files, oldest first, unless that is under way.
Task TryToLogCachedEvents();
/// The folder of the batch files.
std::filesystem::path EventsLocalPath();

} // namespace EventTrackingService
