#include "backend/endpoints/groups.h"
#include "backend/social_token.h"

namespace backend {
namespace {

constexpr int TRACKED_EVENTS_KEPT = 5000;
/// No report the game writes comes near this; a larger one is dropped, and the rest of its batch kept.
constexpr size_t TRACKED_EVENT_MAX_BYTES = 16 * 1024;
/// What all kept events may take together, newest first, so that reports cannot fill the player's disk.
constexpr int TRACKED_EVENTS_MAX_BYTES = 1024 * 1024;

Json Track(Call& call) {
    Database& db = call.world.db;
    const std::string token = call.BearerToken();
    Require(!token.empty() && token == call.world.options.trackingToken, Status::Unauthorized, "Unauthorized");
    for (const Input& event : call.Body()["events"].Items()) {
        const std::string text = ToText(event.Raw());
        if (text.size() <= TRACKED_EVENT_MAX_BYTES) {
            db.Run("INSERT INTO tracked_events (json) VALUES (?)", {text});
        }
    }
    db.Run("DELETE FROM tracked_events WHERE id <= (SELECT max(id) FROM tracked_events) - ?", {TRACKED_EVENTS_KEPT});
    db.Run(
        "DELETE FROM tracked_events WHERE id <= (SELECT id FROM (SELECT id, sum(length(json)) OVER (ORDER BY id DESC) "
        "AS newer FROM tracked_events) WHERE newer > ? ORDER BY id DESC LIMIT 1)",
        {TRACKED_EVENTS_MAX_BYTES});
    return Success();
}

Json Locate(Call& call) {
    const Options& options = call.world.options;
    Require(call.Query("key").Text() == options.geolocationKey, Status::Forbidden, "The key is wrong.");
    return {{"status", "success"}, {"countryCode", options.countryCode}};
}

Json IdentifyTokenOwner(Call& call) {
    const std::string token = call.Query("access_token").Text();
    Require(token.starts_with(SOCIAL_TOKEN_PREFIX) && token != SOCIAL_TOKEN_PREFIX, Status::Unauthorized,
            "The access token is invalid.");
    const std::string accountId = token.substr(SOCIAL_TOKEN_PREFIX.size());
    return {{"id", accountId}, {"name", accountId}};
}

} // namespace

Endpoints OutsideServiceEndpoints() {
    return {
        {"POST", TRACKING_PATH, Track, Access::Anyone},
        {"GET", GEOLOCATION_PATH, Locate, Access::Anyone},
        {"GET", SOCIAL_PATH, IdentifyTokenOwner, Access::Anyone},
    };
}

} // namespace backend
