/*
 * Reports the progress of environments, ZudOriv claims and failures, and free-form in-game events.
 * Each method does nothing when muted and otherwise builds its parameters on the spot, with no
 * state kept between calls. The environment events share PageOf for tracking, while product
 * analytics gets the same values under capitalised keys of its own, so a new value has to be added
 * in both places.
 */
#include "game/foundation/extensions/calendar.h"
#include "game/services/analytics/reports/reporting.h"

using namespace Reporting;

namespace {

// Puts the template and environment first and appends the extra parameters in the order given.
// With none, the list is just those two.
Parameters PageOf(const std::string& templateId, const std::string& environmentID, const Parameters& more = {}) {
    Parameters parameters{{"template", templateId}, {"environmentID", environmentID}};
    parameters.insert(parameters.end(), more.begin(), more.end());
    return parameters;
}

} // namespace

void EventLogger::LogInGameEventCustom(const std::string& eventName, const std::string& startDateStr,
                                       const std::string& message, float value) {
    if (!IsMuted()) {
        // An empty text still leaves its colon, so the number of id parts is constant: "A", "B"
        // and an empty message give "InGameEventCustom:A:B:". The value is passed even when it is
        // 0.
        Design(Id("InGameEventCustom", eventName, startDateStr, message), value);
    }
}

void EventLogger::LogZudOrivStageClaimed(DateTime startDate, bool isFree, int step) {
    if (!IsMuted()) {
        // The start date is sent as a number of Unix seconds, not as formatted text.
        Track(EventType::LiveOpsEvent, "ZudOrivStageClaimed",
              {{"step", step}, {"isFree", isFree}, {"startDate", Extensions::ToUnixTimeSeconds(startDate)}});
    }
}

void EventLogger::LogZudOrivInitializationFailed(const std::string& templateId, const ReportedEnum& reason) {
    if (IsMuted()) {
        return;
    }
    // The template id goes under the key "Asset" here but "template" in tracking. Both sinks get
    // the reason by name, not by number.
    Product("ZudOrivInitializationFailed", {{"Reason", reason.name}, {"Asset", templateId}});
    Track(EventType::Exception, "ZudOrivInitializationFailed", {{"template", templateId}, {"reason", reason.name}});
    Design(Id("ZudOrivInitializationFailed", templateId, reason.name));
}

void EventLogger::LogEnvironmentStarted(const std::string& templateId, const std::string& environmentID) {
    if (!IsMuted()) {
        Product("EnvironmentStarted", {{"Template", templateId}, {"EnvironmentID", environmentID}});
        // Tracking gets the short name because the event type already says that it is about an
        // environment.
        Track(EventType::EnvironmentEvent, "Started", PageOf(templateId, environmentID));
    }
}

void EventLogger::LogEnvironmentItemBuilt(const std::string& templateId, const std::string& environmentID,
                                          const ReportedEnum& builderType, int activeItemCount, int buildingItemCount) {
    if (IsMuted()) {
        return;
    }
    // Counts are turned into text for product analytics and stay numbers for tracking: 3 items are
    // "3" here and 3 below.
    Product("EnvironmentItemBuilt", {{"Template", templateId},
                                     {"EnvironmentID", environmentID},
                                     {"BuilderType", builderType.name},
                                     {"ActiveItemCount", std::to_string(activeItemCount)},
                                     {"BuildingItemCount", std::to_string(buildingItemCount)}});
    Track(EventType::EnvironmentEvent, "ItemBuilt",
          PageOf(templateId, environmentID,
                 {{"builderType", builderType.name},
                  {"activeItemCount", activeItemCount},
                  {"buildingItemCount", buildingItemCount}}));
}

void EventLogger::LogEnvironmentComplete(const std::string& templateId, const std::string& environmentID) {
    if (!IsMuted()) {
        Product("EnvironmentCompleted", {{"Template", templateId}, {"EnvironmentID", environmentID}});
        Track(EventType::EnvironmentEvent, "Completed", PageOf(templateId, environmentID));
    }
}
