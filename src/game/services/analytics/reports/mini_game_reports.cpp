/*
 * Reports the start, win, failure and skipping of mini-game levels. Each method hands its stage to
 * ReportStage, which tells product analytics, tracking and the history, and then files its own
 * game analytics report. Start, win and failure are filed as progression, a skip as a design
 * report. Muted calls stop before either step.
 */
#include "engine/core/numbers.h"
#include "game/services/analytics/reports/reporting.h"

using namespace Reporting;
using Status = GameAnalytics::Progression;

namespace {

struct MiniGameLevel {
    int index;
    int gameType;
    int level;
};

/// Tells every sink but game analytics. The stage's own parameters follow those of the level.
void ReportStage(const std::string& stage, const MiniGameLevel& game,
                 std::vector<ProductAnalytics::Parameter> productParameters, Parameters trackingParameters) {
    // Both lists are taken by value so that the level's parameters can be put in front without
    // changing the caller's lists.
    productParameters.insert(productParameters.begin(),
                             {{"GameType", game.gameType}, {"Level", LevelLabel(game.level)}});
    trackingParameters.insert(trackingParameters.begin(),
                              {{"index", game.index}, {"gameType", game.gameType}, {"level", game.level}});
    Product("MiniGame" + stage, productParameters);
    Track(EventType::MiniGameEvent, stage, trackingParameters);
    History("MiniGame" + stage, LevelLabel(game.level));
}

} // namespace

void EventLogger::LogMiniGameStart(int index, const ReportedEnum& type, int level) {
    if (IsMuted()) {
        return;
    }
    // The braces fill MiniGameLevel by position, and its fields are all ints, so swapping two of
    // them would compile and misreport the level.
    ReportStage("Start", {index, type.number, level}, {}, {});
    Progression(Status::Start, {"MiniGame", LevelLabel(level)});
}

void EventLogger::LogMiniGameWin(int index, const ReportedEnum& type, int level, int winScore) {
    if (IsMuted()) {
        return;
    }
    const std::string score = std::to_string(winScore);
    ReportStage("Win", {index, type.number, level}, {{"Score", score}}, {{"score", winScore}});
    // The score becomes the last part of the path here, whereas a failure sends its percentage as
    // the value.
    Progression(Status::Complete, {"MiniGame", LevelLabel(level), score});
}

void EventLogger::LogMiniGameFail(int index, const ReportedEnum& type, int level, float completeRatio) {
    if (IsMuted()) {
        return;
    }
    // A ratio of 0.5 is reported as 50 to product analytics and progression, while tracking gets
    // the 0.5 itself.
    const int percent = Numbers::ToInt(completeRatio * 100);
    ReportStage("Fail", {index, type.number, level}, {{"CompleteRatio", percent}}, {{"completeRatio", completeRatio}});
    Progression(Status::Fail, {"MiniGame", LevelLabel(level)}, percent);
}

void EventLogger::LogMiniGameSkip(int index, const ReportedEnum& type, int level, int tryCount, int impressionCount) {
    if (IsMuted()) {
        return;
    }
    ReportStage("Skip", {index, type.number, level},
                {{"TryCount", std::to_string(tryCount)},
                 {"ZubZorphLevel", LevelLabel(NextLevelNumber())},
                 {"Impression", std::to_string(impressionCount)}},
                {{"tryCount", tryCount}, {"impression", impressionCount}});
    Design(Id("MiniGameSkip", LevelLabel(level)), tryCount);
}
