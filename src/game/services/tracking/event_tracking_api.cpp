/*
 * Posts a body of tracked events to the configured endpoint and reports the outcome as an error
 * code. SendEvents first rules out the cases where a request is pointless: tracking disabled, no
 * network, or credentials already rejected. CreateWebRequest then picks the address and token, and
 * SendWebRequest sends and logs. The authorized flag is shared by all calls: one rejection stops
 * later ones until SetAuthorizationStatus lifts it.
 */
#include "game/services/tracking/event_tracking_api.h"

#include "engine/core/clock.h"
#include "engine/platform/config.h"
#include "engine/platform/device.h"
#include "engine/platform/http.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/services/analytics/event_logger.h"
#include "game/services/tracking/event_parameters.h"
#include "game/services/tracking/event_tracking_settings.h"
#include "game/startup/custom_game_settings.h"

using namespace EventTrackingAPI::ResponseCodes;

namespace {

PerRun<bool> authorized{true};

HttpRequest CreateWebRequest(const EventTrackingSettings& settings, std::string body) {
    // The deployment's token goes to the deployment's address only.
    const bool isOwnAddress = settings.endPointUrl.empty();
    // With neither address nor token in the settings, the configured token is used. With an
    // address but no token, the header carries an empty token instead of the configured one.
    const std::string token = isOwnAddress && settings.token.empty() ? Config::Get("tracking.token") : settings.token;
    return {
        .method = "POST",
        .url = isOwnAddress ? Config::Address("tracking.address") : settings.endPointUrl,
        .headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + token}},
        .body = std::move(body),
        .timeoutSeconds = static_cast<float>(std::max(1, settings.webRequestTimeOut)),
    };
}

/// A body as the log may show it: without the store's receipts, which are proof of purchase.
std::string WithoutReceipts(const std::string& body) {
    // Spares the parsing of bodies that do not mention a receipt, which are logged whole.
    if (body.find(EventParameters::RECEIPT_KEY) == std::string::npos) {
        return body;
    }
    const Value request = Json::TryParse(body).value_or(Value());
    // The text contains the receipt key but cannot be taken apart, so none of it may reach the
    // log.
    if (!request.IsMap() || !request["events"].IsList()) {
        return "(unreadable)";
    }
    Value events = Value::List();
    // Works on copies, so the body to be sent keeps its receipts. Members of the request other
    // than "events" do not appear in the log.
    for (Value event : request["events"].Items()) {
        if (Value* data = event.Find("eventData")) {
            data->Remove(EventParameters::RECEIPT_KEY);
        }
        events.Add(std::move(event));
    }
    Value shown = Value::Map();
    shown.Add("events", std::move(events));
    return Json::Print(shown);
}

// For calls that end before a request is made; the result therefore has no request date.
EventTrackingResult Refuse(int code, std::string_view reason) {
    QZDebugger::LogError("EventTrackingAPI > Failed:", code, reason);
    return {.errorCode = code};
}

TaskOf<EventTrackingResult> SendWebRequest(HttpRequest request) {
    EventTrackingResult result{.requestDate = Clock::Now()};
    // Must be made before the request is moved into Send, as its body is gone afterwards.
    const std::string shownBody = WithoutReceipts(request.body);
    QZDebugger::Log("EventTrackingAPI > Call: " + request.url, shownBody.empty() ? "" : "+ " + shownBody);

    const HttpResponse response = co_await Http::Send(std::move(request));
    if (response.status == SUCCESS) {
        QZDebugger::Log("EventTrackingAPI > Success: ", response.body, "\n > ", shownBody);
        co_return result;
    }
    // Remembered so that later calls are refused on the device, without another request that would
    // fail alike.
    if (response.status == INVALID_CREDENTIAL) {
        authorized = false;
    }
    QZDebugger::LogError("EventTrackingAPI > Failed: ", response.status, response.body);
    result.errorCode = response.status;
    co_return result;
}

} // namespace

TaskOf<EventTrackingResult> EventTrackingAPI::SendEvents(std::string body) {
    const auto settings = EventLogger::Settings();
    // Comes before the other checks, so disabled tracking gives a plain log line and not an error,
    // even when offline.
    if (*isDebugMode || !CustomGameSettings::IsEventTrackingAPIActive || !settings) {
        QZDebugger::Log("Event Tracking API > Disabled");
        co_return EventTrackingResult{.errorCode = DISABLED};
    }
    if (!Device::IsNetworkReachable()) {
        co_return Refuse(NO_INTERNET_CONNECTION, "No Connection");
    }
    if (!*authorized) {
        co_return Refuse(INVALID_CREDENTIAL, "Not Authorized");
    }
    co_return co_await SendWebRequest(CreateWebRequest(*settings, std::move(body)));
}

// Passing true lets SendEvents try again after a rejected credential; passing false makes it
// refuse without a request.
void EventTrackingAPI::SetAuthorizationStatus(bool isAuthorized) {
    authorized = isAuthorized;
}
