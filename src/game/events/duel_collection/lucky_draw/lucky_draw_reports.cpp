/*
 * Sends two lucky draw reports as LiveOpsEvent analytics, both skipped while the logger is muted
 * and both giving the start date in Unix seconds.
 */
#include "game/foundation/extensions/calendar.h"
#include "game/services/analytics/reports/reporting.h"

using namespace Reporting;

// Both outcomes share one event name, so isCollected is what tells them apart in the data.
void EventLogger::LogLuckyDrawCachedItems(DateTime startDate, int restartInPeriod, bool isCollected, bool withAvatar,
                                          int step) {
    if (!IsMuted()) {
        Track(EventType::LiveOpsEvent, "LuckyDrawCachedItems",
              {{"startDate", Extensions::ToUnixTimeSeconds(startDate)},
               {"restartInPeriod", restartInPeriod},
               {"isCollected", isCollected},
               {"withAvatar", withAvatar},
               {"step", step}});
    }
}

// Carries startDate and restartInPeriod under the same keys as the cached items report.
void EventLogger::LogLuckyDrawContinue(DateTime startDate, int restartInPeriod, bool withAvatar, int step, int cost) {
    if (!IsMuted()) {
        Track(EventType::LiveOpsEvent, "LuckyDrawContinue",
              {{"startDate", Extensions::ToUnixTimeSeconds(startDate)},
               {"restartInPeriod", restartInPeriod},
               {"withAvatar", withAvatar},
               {"step", step},
               {"cost", cost}});
    }
}
