#pragma once

#include "engine/core/date_time.h"
#include "engine/core/per_run.h"
#include "engine/core/task.h"

struct EventTrackingResult {
    bool Success() const { return !errorCode; }

    /// An HTTP status, one of `ResponseCodes` for a request that was refused here, or 0 when no answer came.
    std::optional<int> errorCode;
    /// In local time; only a request that went out has one.
    std::optional<DateTime> requestDate;
};

/// The HTTP layer of the tracking client: one POST for each call, without retries.
namespace EventTrackingAPI {

namespace ResponseCodes {
inline constexpr int SUCCESS = 200;
inline constexpr int DISABLED = 400;
inline constexpr int INVALID_CREDENTIAL = 401;
inline constexpr int NO_INTERNET_CONNECTION = 503;
} // namespace ResponseCodes

/// While on, every call is refused.
inline PerRun<bool> isDebugMode;

/// Sends a whole request body, with the settings in force now.
TaskOf<EventTrackingResult> SendEvents(std::string body);
/// Once the service has rejected the token, calls are refused until this allows them again.
void SetAuthorizationStatus(bool isAuthorized);

} // namespace EventTrackingAPI
