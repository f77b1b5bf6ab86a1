/*
 * Reports how levels start, end and stall, along with milestones, ranks and booster use, to
 * several analytics sinks that take different names and formats. While a level is played, two
 * signal handlers count what its bombs achieve, and the completion and failure reports send that
 * count for authored levels. The start report clears the count and the failure flag, so it has to
 * come before the play it describes. The Log methods stop at once when reporting is muted;
 * otherwise they build labels, paths and packed numbers with the helpers above them.
 */
#include "engine/core/clock.h"
#include "engine/core/numbers.h"
#include "engine/core/strings.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/content/goals/goal.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/zones/game_zone_profiler.h"
#include "game/level/loop/feedback/booster_tracking.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/input_manager.h"
#include "game/level/pieces/catalogs/game_unit.h"
#include "game/level/pieces/unit_identity.h"
#include "game/services/analytics/reports/reporting.h"

using namespace Reporting;
using EventTrackingService::LogProgressionEvent;
using Status = GameAnalytics::Progression;

namespace {

// Keep these in ascending order, because LogReachLevel finds a level here by binary search.
constexpr int MILESTONES[] = {10,  25,  50,  75,   100,  150,  250,  400,  500,
                              600, 750, 900, 1000, 1150, 1300, 1500, 1750, 2000};
/// Milestones up to here count only for a player who reaches them within two days.
constexpr int LAST_EARLY_MILESTONE = 25;
constexpr int LAST_LEVEL_WITH_GOAL_DETAILS = 1000;

/// What the bombs of the current level have achieved.
struct BombScore {
    /// 12 bubbles and 3 bombs give 12.3.
    float Packed() const { return Numbers::ParseFloat(fmt::format("{}.{}", collectedBubbleCount, bombCount)); }

    int collectedBubbleCount = 0;
    int bombCount = 0;
};

PerRun<BombScore> bombScore;
// Set anew by each collect action and kept until the next, so units popped in between are credited
// to the action that came before them.
PerRun<bool> collectActionStartedByBomb;
// Lets repeated failure calls within one attempt report once. LogLevelStarted and
// LogLevelCompleted clear it.
PerRun<bool> isAttemptReportedAsFailed;
// The value of NextLevelNumber at the last such report, or -1 before the first.
PerRun<int> gameCannotBeContinuedLevelIndex{-1};

bool IsAuthoredLevel() {
    return LevelMode() != LevelIndexType::Ultimate && LevelMode() != LevelIndexType::Bonus;
}

/// Tells product analytics and the history, which have their own names for the stages of each mode's levels.
void ReportStage(const std::string& stage) {
    const std::string name = "Level" + stage;
    // An authored level gives "OriginalLevelStarted" to product analytics but plain "LevelStarted"
    // to the history. A bonus level gives "BonusLevelStarted" to both, and an ultimate one
    // "RepeatedLevelStarted".
    const std::string mode = IsAuthoredLevel() ? "" : LevelMode() == LevelIndexType::Bonus ? "Bonus" : "Repeated";
    Product((IsAuthoredLevel() ? "Original" : mode) + name, {{"Level", LevelLabel()}});
    History(mode + name, LevelLabel());
}

void ReportTutorialLevel(const std::string& name) {
    const int step = LevelNumber();
    if (step <= TUTORIAL_LEVEL_COUNT) {
        Product(name, {{"tutorialType", "level"}, {"step", step}});
        Track(EventType::StartFlowEvent, name, {{"tutorialType", "level"}, {"step", step}});
        Design(fmt::format("StartFlow:{}type: levelstep: {}", name, step));
    }
}

void ReportAtLevel(const std::string& name) {
    Product(name, {{"Level", LevelLabel()}});
    LogProgressionEvent(name);
    Design(Id(name, LevelLabel()));
}

/// The level as game analytics files it, with the move count when there is one.
std::vector<std::string> LevelPath(std::optional<int> totalMoves = std::nullopt) {
    std::vector<std::string> path;
    if (const auto profiler = GameZoneProfiler::Instance(); profiler && profiler->IsEasyGame()) {
        path.push_back("EasyGame");
    }
    path.push_back(LevelLabel());
    if (totalMoves) {
        path.push_back(std::to_string(*totalMoves));
    }
    return path;
}

/// A 1, then a digit for the uses of each booster and power-up, then two for the moves.
int GetProgressionEventValue(int lastTwoDigits) {
    using enum InventoryItemType;
    const auto inventory = InventorySystem::Instance();
    // The leading 1 keeps zeros at the front from vanishing. Uses of 1, 0, 2, 0, 0 and 12 with 7
    // moves give 110200907.
    int value = 1;
    // The order of this list decides which digit belongs to which item, so moving or inserting a
    // type changes what the reported numbers mean. An item without a usage figure counts as 0.
    for (const InventoryItemType type : {HorizontalRocket, CrossRocket, Bomb, PopOne, PopArea, Shuffle}) {
        const int uses = inventory ? inventory->TryToGetInventoryItemUsage(type).value_or(0) : 0;
        // Held to one digit so that heavy use can't carry into the digit before it. With six items
        // the largest result is 199999999, which fits an int.
        value = value * 10 + std::clamp(uses, 0, 9);
    }
    return value * 100 + std::clamp(lastTwoDigits, 0, 99);
}

int TryNumber() {
    return Numbers::SaturatingAdd(QZPlayerPrefs::GetInt(PlayerprefKeys::levelTryCount), 1);
}

// Empty when there is no level manager or no current level, so loops over the goals simply add
// nothing.
Goals MainGoals() {
    const auto levels = LevelManager::Instance();
    return levels && levels->GetCurrentLevel() ? levels->GetCurrentLevel()->GetGoals() : Goals();
}

std::string UnitIdOf(const Goal& goal) {
    return goal.unit ? goal.unit->unitID : "";
}

/// The goals "balloon_b" and "wood_2" give "balloon_wood".
std::string GetMainGoalIDsJoined() {
    std::vector<std::string> ids;
    for (const auto& goal : MainGoals()) {
        std::vector<std::string> pieces = Strings::Split(UnitIdOf(*goal), '_');
        // Drops one-character pieces, so "balloon_b" and "balloon_c" share an id. What remains is
        // joined without a separator, which leaves "_" to divide the goals.
        std::erase_if(pieces, [](const std::string& piece) { return piece.size() <= 1; });
        ids.push_back(Strings::Join(pieces, ""));
    }
    return Strings::Join(ids, "_");
}

std::vector<GoalCompletePercentage> GetMainGoalCompletePercentages() {
    std::vector<GoalCompletePercentage> percentages;
    for (const auto& goal : MainGoals()) {
        percentages.push_back({UnitIdOf(*goal), goal->GetCompletePercentage()});
    }
    return percentages;
}

/// The third try with goals at 45 and 71 percent gives 3.4571.
std::optional<float> GetMainGoalCompletePercentagesJoined() {
    std::string digits = fmt::format("{}.", TryNumber());
    for (const auto& goal : MainGoals()) {
        // Padded to two digits so that a small percentage keeps its place: a third try with goals
        // at 5 and 71 percent gives 3.0571, not 3.571.
        digits += fmt::format("{:02}", goal->GetCompletePercent());
    }
    return Numbers::TryParseFloat(digits);
}

void ReportGoalDetails(const std::string& name) {
    Design(Id(name, Strings::Join(LevelPath(), ":"), GetMainGoalIDsJoined()), GetMainGoalCompletePercentagesJoined());
}

Parameter BoosterTotals() {
    return {"boosterTracking", BoosterTracking::GetTrackingData()};
}

/// On the day of the first session or the day after.
bool IsWithinFirstTwoDays() {
    const std::optional<DateTime> firstSession = QZPlayerPrefs::GetDateTime(PlayerprefKeys::firstSessionTime);
    const DateTime now = Clock::Now();
    // Ruling out later sessions here keeps the day-of-month comparison below from matching the
    // same date in another month. Without a stored first session the answer is no.
    if (!firstSession || (now - *firstSession).Days() >= 2) {
        return false;
    }
    // Calendar days decide, not hours. After a first session at 22:00 on the 3rd, 23:00 on the 4th
    // still passes, but 08:00 on the 5th fails although only 34 hours have gone by.
    return now.Day() == firstSession->Day() || now.Day() == firstSession->AddDays(1).Day();
}

void CountCollectAction(Vec2, PopResource resource) {
    collectActionStartedByBomb = resource == PopResource::Bomb;
    if (*collectActionStartedByBomb) {
        ++bombScore->bombCount;
    }
}

// A bubble counts only if a bomb began the latest collect action, input is active and the level is
// not yet won, so bubbles popped after a win don't raise the score.
void CountPoppedUnit(const UnitIdentity& identity) {
    if (*collectActionStartedByBomb && identity.type == UnitType::Bubble && InputManager::Instance()->isActive &&
        !GameManager::Instance()->IsGameStatusMatch(GameStatus::Success)) {
        ++bombScore->collectedBubbleCount;
    }
}

std::vector<std::string> EventLevelPath(const std::string& eventName, int group, int levelIndex) {
    return {eventName, fmt::format("Group-{}", group), LevelLabel(levelIndex)};
}

} // namespace

void EventLogger::RegisterToCollectAction() {
    LevelSignals::OnCollectActionStart.Subscribe(this, CountCollectAction);
    LevelSignals::OnAnyUnitPop.Subscribe(this, CountPoppedUnit);
}

void EventLogger::LogLevelStarted() {
    if (IsMuted()) {
        return;
    }
    isAttemptReportedAsFailed = false;
    bombScore = BombScore();
    ReportStage("Started");
    Progression(Status::Start, LevelPath());
    ReportTutorialLevel("TutorialLevelStarted");
    LogProgressionEvent("LevelStarted");
}

void EventLogger::LogLevelCompleted(int totalMoves, int completeMoves) {
    if (IsMuted()) {
        return;
    }
    isAttemptReportedAsFailed = false;
    ReportStage("Completed");
    if (IsAuthoredLevel()) {
        Product(ProductAnalytics::EVENT_LEVEL_UP, {{ProductAnalytics::PARAMETER_LEVEL, LevelNumber()}});
        Design(Id("BombScore", LevelLabel(), "Completed"), bombScore->Packed());
    }
    Progression(Status::Complete, LevelPath(totalMoves), GetProgressionEventValue(completeMoves));
    ReportTutorialLevel("TutorialLevelCompleted");
    LogProgressionEvent("LevelCompleted", {BoosterTotals()});
}

void EventLogger::LogLevelFailed(int totalMoves, int completeMoves) {
    // The mute check comes first, so a muted call doesn't mark the attempt as failed. The exchange
    // sets the flag and returns its old value, which lets one call through until a start or
    // completion clears it.
    if (IsMuted() || std::exchange(*isAttemptReportedAsFailed, true)) {
        return;
    }
    // A failed bonus level skips the stage and progression reports but still sends the LevelFailed
    // event at the end.
    if (LevelMode() != LevelIndexType::Bonus) {
        ReportStage("Failed");
        Progression(Status::Fail, LevelPath(totalMoves), GetProgressionEventValue(completeMoves));
    }
    if (IsAuthoredLevel()) {
        if (LevelNumber() <= LAST_LEVEL_WITH_GOAL_DETAILS) {
            ReportGoalDetails("LevelFailed");
        }
        Design(Id("BombScore", LevelLabel(), "Failed"), bombScore->Packed());
    }
    // isFirstLose is true only while no try count is stored, so saving the count for this loss
    // before the call would turn it false.
    LogProgressionEvent("LevelFailed", {{"goalPercentages", GetMainGoalCompletePercentages()},
                                        {"tryCount", TryNumber()},
                                        {"isFirstLose", !QZPlayerPrefs::HasKey(PlayerprefKeys::levelTryCount)},
                                        BoosterTotals()});
}

// Leaves the failure flag alone, so quitting after a reported failure sends both reports. Goal
// details go out here whatever the level's number or mode.
void EventLogger::LogLevelQuit() {
    if (IsMuted()) {
        return;
    }
    ReportGoalDetails("LevelQuit");
    LogProgressionEvent(
        "LevelQuit",
        {{"goalPercentages", GetMainGoalCompletePercentages()}, {"tryCount", TryNumber()}, BoosterTotals()});
    History("LevelQuit", LevelLabel());
}

// A call made before the user data is ready sends nothing and keeps nothing for later.
void EventLogger::LogFirstLose() {
    const auto progress = UserDataController::Instance();
    if (IsMuted() || !progress || !progress->ReadyToLog()) {
        return;
    }
    const std::string level = LevelLabel(LevelNumber());
    Product("FirstLose", {{"Level", level}});
    Design(Id("FirstLose", level));
}

void EventLogger::LogLevelStuck() {
    if (IsMuted()) {
        return;
    }
    ReportAtLevel("LevelStuck");
}

void EventLogger::LogGameCannotBeContinued() {
    // Repeated calls at the same level number send one report; a different number sends a new one.
    if (IsMuted() || *gameCannotBeContinuedLevelIndex == NextLevelNumber()) {
        return;
    }
    gameCannotBeContinuedLevelIndex = NextLevelNumber();
    ReportAtLevel("GameCannotBeContinued");
}

void EventLogger::LogContinueWithExtraMoves(int index) {
    if (IsMuted()) {
        return;
    }
    Product("ContinueWithExtraMoves", {{"Level", LevelLabel()}, {"Index", std::to_string(index)}});
    LogProgressionEvent("ContinueWithExtraMoves", {{"extraMoveIndex", index}});
    Design(Id("ContinueWithExtraMoves", LevelLabel()), index);
}

// Level 30 is no milestone and sends nothing. Level 25 reached on the fifth day goes to product
// analytics alone, while level 50 goes to every sink below, however late it is reached.
void EventLogger::LogReachLevel(int level) {
    if (IsMuted() || !std::ranges::binary_search(MILESTONES, level)) {
        return;
    }
    const std::string number = std::to_string(level);
    Product("reach_level_" + number);
    if (level <= LAST_EARLY_MILESTONE && !IsWithinFirstTwoDays()) {
        return;
    }
    const Attribution::Values values{{"af_level", number}};
    Service<Attribution>().SendEvent("af_level_achieved", values);
    Service<Attribution>().SendEvent("af_level_achieved_" + number, values);
    LogProgressionEvent("ReachLevel");
    Design("reach_level_" + number);
}

void EventLogger::LogELOScore(double eloScore) {
    if (IsMuted()) {
        return;
    }
    Product("ELOScoreChanged", {{"Level", LevelLabel()}, {"Score", eloScore}});
    Design(Id("ELOScoreChanged", LevelLabel()), static_cast<float>(eloScore));
}

void EventLogger::LogUserRankChange(int previousRank, int newRank) {
    if (IsMuted()) {
        return;
    }
    // A smaller number is the better rank: moving from 12 to 8 gives "RankIncrease" with the
    // change "12to8".
    const std::string direction = newRank < previousRank ? "RankIncrease" : "RankDecrease";
    const std::string change = fmt::format("{}to{}", previousRank, newRank);
    Log::Info("ChangeMessage -> {}", direction);
    Product("UserRankChange", {{"Level", LevelLabel()}, {direction, change}});
    Design(Id("UserRankChange", direction, change, LevelLabel()));
}

void EventLogger::LogEventLevelStarted(const std::string& eventName, int group, int levelIndex) {
    if (IsMuted()) {
        return;
    }
    Product(eventName + "LevelStarted", {{"Level", LevelLabel(levelIndex)}, {"Group", std::to_string(group)}});
    Track(EventType::LiveOpsEvent, "LevelStarted",
          {{"eventName", eventName}, {"group", group}, {"levelIndex", levelIndex}});
    Progression(Status::Start, EventLevelPath(eventName, group, levelIndex));
}

void EventLogger::LogEventLevelCompleted(const std::string& eventName, int group, int levelIndex, int completeMoves) {
    if (IsMuted()) {
        return;
    }
    Product(eventName + "LevelCompleted", {{"Level", LevelLabel(levelIndex)}, {"Group", std::to_string(group)}});
    Track(EventType::LiveOpsEvent, "LevelCompleted",
          {{"eventName", eventName}, {"group", group}, {"levelIndex", levelIndex}, {"movesMade", completeMoves}});
    // The moves are sent as the plain value here, without the booster digits that
    // LogLevelCompleted packs in.
    Progression(Status::Complete, EventLevelPath(eventName, group, levelIndex), completeMoves);
}

void EventLogger::LogBoosterTracking(const std::vector<std::pair<std::string, std::string>>& parameters) {
    if (IsMuted()) {
        return;
    }
    std::vector<ProductAnalytics::Parameter> texts;
    for (const auto& [name, value] : parameters) {
        texts.push_back({name, value});
    }
    Product("BoosterTracking", texts);
}
