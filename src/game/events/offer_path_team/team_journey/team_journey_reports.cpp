/*
 * Reports the tap that leads to the team tab, unless muted.
 */
#include "game/services/analytics/reports/reporting.h"

using namespace Reporting;

void EventLogger::LogTeamJourneyDirectsToTheTeamsPage() {
    if (!IsMuted()) {
        ReportName(EventType::LiveOpsEvent, "TeamJourneyDirectsToTheTeamsPage");
    }
}
