/*
 * Reports the start and the end of a league race to several analytics channels. Each method first
 * checks IsMuted, then builds one ID that its Design and History calls share, so both channels
 * name the event alike.
 */
#include "game/services/analytics/reports/reporting.h"

using namespace Reporting;

void EventLogger::LogMastersLeagueStarted(int durationHours, const std::string& racersGroupID) {
    if (IsMuted()) {
        return;
    }
    const std::string id = Id("MastersLeagueStarted", racersGroupID, durationHours);
    // Product takes its values as text, while Track below gets the duration as a number.
    Product("MastersLeagueStarted", {{"Duration", std::to_string(durationHours)}, {"RacersGroupID", racersGroupID}});
    Track(EventType::LiveOpsEvent, "MastersLeagueStarted",
          {{"racersGroupID", racersGroupID}, {"duration", durationHours}});
    Design(id);
    History(id);
}

// `rank` is logged as given; FinishRace passes it 1-based. It is also part of the ID, so different
// places give separate entries there.
void EventLogger::LogMastersLeagueCompleted(int durationHours, int rank, float score,
                                            const std::string& racersGroupID) {
    if (IsMuted()) {
        return;
    }
    const std::string id = Id("MastersLeagueCompleted", racersGroupID, durationHours, rank);
    // Formatted once, so Product and History show the same text, while Track and Design receive
    // the number itself.
    const std::string scoreText = fmt::format("{}", score);
    Product("MastersLeagueCompleted", {{"Duration", std::to_string(durationHours)},
                                       {"Score", scoreText},
                                       {"Rank", std::to_string(rank)},
                                       {"RacersGroupID", racersGroupID}});
    Track(EventType::LiveOpsEvent, "MastersLeagueCompleted",
          {{"racersGroupID", racersGroupID}, {"duration", durationHours}, {"rank", rank}, {"score", score}});
    Design(id, score);
    History(id, scoreText);
}
