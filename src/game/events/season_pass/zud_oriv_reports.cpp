/*
 * Sends the season pass's events to the analytics sinks, or nothing at all while the logger is
 * muted. A claimed stage goes to Track alone, a failed initialization to Product, Track, Design
 * and History, and a purchase to Product, Design and History.
 */
#include "game/foundation/extensions/calendar.h"
#include "game/services/analytics/reports/reporting.h"

using namespace Reporting;

void EventLogger::LogZudOrivStageClaimed(DateTime startDate, bool isFree, int step) {
    if (!IsMuted()) {
        Track(EventType::LiveOpsEvent, "ZudOrivStageClaimed",
              {{"step", step}, {"isFree", isFree}, {"startDate", Extensions::ToUnixTimeSeconds(startDate)}});
    }
}

void EventLogger::LogZudOrivInitializationFailed(const std::string& templateName, const ReportedEnum& reason) {
    if (IsMuted()) {
        return;
    }
    const std::string& reasonName = reason.name;
    Product("ZudOrivInitializationFailed", {{"Reason", reasonName}, {"Asset", templateName}});
    Track(EventType::Exception, "ZudOrivInitializationFailed", {{"template", templateName}, {"reason", reasonName}});
    Design(Id("ZudOrivInitializationFailed", templateName, reasonName));
    History("ZudOrivInitializationFailed", templateName, reasonName);
}

void EventLogger::LogZudOrivPurchaseComplete(const ReportedEnum& zudOrivPurchaseSource, int step) {
    if (IsMuted()) {
        return;
    }
    const std::string& source = zudOrivPurchaseSource.name;
    Product("ZudOrivPurchaseComplete", {{"Source", source}, {"Step", std::to_string(step)}});
    // The step is passed beside the id and not within it, so purchases at step 3 and at step 7
    // from one source share the same id.
    Design(Id("ZudOrivPurchaseComplete", source, "None"), step);
    History("ZudOrivPurchaseComplete", source, step);
}
