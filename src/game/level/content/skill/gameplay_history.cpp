/*
 * Keeps a record of the levels played and derives from it the player's rank, from 1 for the
 * strongest to 4 for the weakest. Win and Lose update the current level's record and save the
 * list. GetUserRank scores the newest finished records, compares the sum with limits that depend
 * on the level, and may add an easier second rank for a player who was stuck. Everything shares
 * one state, whose records are loaded on first use through Infos. Records run from oldest to
 * newest, and only the last can belong to the current level as far as this code looks.
 */
#include "game/level/content/skill/gameplay_history.h"

#include "engine/assets/assets.h"
#include "engine/core/clock.h"
#include "engine/core/numbers.h"
#include "engine/core/strings.h"
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/foundation/constants.h"
#include "game/foundation/storage/stored_record.h"
#include "game/level/content/level_manager.h"
#include "game/services/analytics/event_logger.h"
#include "game/startup/time_controller.h"

namespace Gameplay::GameplayHistory {

namespace {

using Records = std::vector<GameplayInfo>;

constexpr int WEAKEST_RANK = 4;
constexpr int NEWCOMER_RANK = 3;
constexpr float DEFAULT_DIFFICULTY = 5;
constexpr int KEPT_RATIOS = 10;
constexpr int MAX_COUNTED_TRIES = 15;
constexpr float BREAK_SECONDS = 3600;

constexpr int LEAST_TRIES_WHEN_STUCK = 3;
constexpr int STUCK_BREAK_MINUTES = 60;
constexpr int STUCK_RELIEF = 2;
constexpr int YOUNG_GOLDEN_STREAK = 4;
constexpr int LATE_GOLDEN_STREAK_LEVEL = 200;

/// What a level's score is made of.
struct ScoreWeights {
    float tries;
    float spareMoves;
    float progressOfFailures;
    float items;
};
constexpr int FIRST_LATE_LEVEL = 20;
constexpr ScoreWeights EARLY_WEIGHTS{60, 10, 8, 0};
constexpr ScoreWeights LATE_WEIGHTS{120, 60, 15, 12};

// An empty optional means not loaded, made or reported yet; the functions below fill it when first
// needed.
struct State {
    std::optional<std::int64_t> sessionID;
    std::optional<std::vector<float>> targetDifficulties;
    std::optional<std::pair<int, std::optional<int>>> reportedRanks;
    UserRankLimitCoefficients coefficients;
    std::optional<Records> records;
};
PerRun<State> state;

// Declared early because loading and this function call each other: Infos may run the session
// check, which asks for the current record, which asks for Infos.
GameplayInfo& CurrentInfo();

// The records must be loaded by now, since the optional is read without a check.
void Save() {
    QZPlayerPrefs::SetRecord(PlayerprefKeys::gameplayHistory, *state->records, JsonMode::OmitDefaults);
}

// After a long break the current level is given the weakest rank as its second rank. It stays in
// the record until the level is won.
void CheckIfFirstSessionAfterCertainTime() {
    const auto& time = TimeController::Instance();
    if (time && time->isItFirstSessionOfTheDay == true && time->ElapsedTimeSinceLastSession() > BREAK_SECONDS) {
        CurrentInfo().staticUserRank = WEAKEST_RANK;
        Save();
    }
}

Records& Infos() {
    if (!state->records) {
        const auto stored = QZPlayerPrefs::GetRecord<Records>(PlayerprefKeys::gameplayHistory);
        // Must be set before the check below, which comes back into Infos and would otherwise load
        // again without end.
        state->records = stored.value_or(Records());
        if (stored) {
            CheckIfFirstSessionAfterCertainTime();
        }
    }
    return *state->records;
}

bool HasCurrentInfo() {
    return !Infos().empty() && Infos().back().levelIndex == CurrentLevel();
}

void TryToRemoveUnfinishedGameplayInfo() {
    // Only Win sets totalMoveCount, so 0 marks a level that was never won. Once the player is on
    // another level, such a last record would only distort the scores.
    if (!Infos().empty() && !HasCurrentInfo() && Infos().back().totalMoveCount == 0) {
        Infos().pop_back();
        Save();
    }
}

template <class T>
void KeepNewest(std::vector<T>& list, int count) {
    // Drops from the front. With 12 entries and a count of 10 the first 2 go; a list of 10 or
    // fewer loses none.
    list.erase(list.begin(), list.end() - std::min<std::ptrdiff_t>(count, std::ssize(list)));
}

// Begins a record if the current level has none, so merely asking can change the list. The
// reference holds only until the list next grows, shrinks or is replaced.
GameplayInfo& CurrentInfo() {
    if (!HasCurrentInfo()) {
        TryToRemoveUnfinishedGameplayInfo();
        Infos().push_back({.levelIndex = CurrentLevel()});
        KeepNewest(Infos(), Constants::GAMEPLAY_HISTORY_LIMIT);
    }
    return Infos().back();
}

/// The newest finished records, or none while there are too few to judge by.
std::span<const GameplayInfo> JudgedInfos() {
    constexpr std::size_t COUNT = Constants::GAMEPLAY_HISTORY_CALCULATION_LIMIT;
    // The current level's record is still open and is left out. Were the limit 5, 8 records ending
    // in the current one would give 7 finished, of which those at index 2 to 6 are judged.
    const std::size_t finished = Infos().size() - (HasCurrentInfo() ? 1 : 0);
    return finished < COUNT ? std::span<const GameplayInfo>() : std::span(Infos()).subspan(finished - COUNT, COUNT);
}

float GetTargetDifficulty(int levelNumber) {
    const std::vector<float>& table = TargetDifficulties();
    // Levels count from 1 and the table from 0. Levels outside the table get the default.
    return levelNumber >= 1 && levelNumber <= std::ssize(table) ? table[levelNumber - 1] : DEFAULT_DIFFICULTY;
}

int GetCalculatedUserRank(float totalScore) {
    const UserRankLimitCoefficients& limits = state->coefficients;
    const auto isBelow = [&](double base, double factor, double rate) {
        // Each limit is base + factor * e^(rate * level). With 50, 10 and a rate of 0 it is 60 on
        // every level, and a score of exactly 60 is not below it.
        return totalScore < base + factor * std::exp(rate * CurrentLevel());
    };
    // The weakest rank is tested first, so a score under the low limit gives 4 whatever the other
    // limits are.
    if (isBelow(limits.lowEloThresholdA, limits.lowEloThresholdB, limits.lowEloThresholdC)) {
        return 4;
    }
    if (isBelow(limits.midEloThresholdA, limits.midEloThresholdB, limits.midEloThresholdC)) {
        return 3;
    }
    return isBelow(limits.highEloThresholdA, limits.highEloThresholdB, limits.highEloThresholdC) ? 2 : 1;
}

/// Nothing for a rank that cannot get any easier.
std::optional<int> Eased(int rank, int steps) {
    // Two steps take rank 1 to 3, and rank 3 to 4 rather than 5.
    return rank < WEAKEST_RANK ? std::optional(std::min(rank + steps, WEAKEST_RANK)) : std::nullopt;
}

bool IsBackAfterBeingStuck(const GameplayInfo& info) {
    // A target difficulty of 5 asks for 5 tries, one of 2 still for 3.
    const int leastTries = std::max(Numbers::ToInt(GetTargetDifficulty(info.levelIndex)), LEAST_TRIES_WHEN_STUCK);
    const bool gotAnywhere =
        info.completeRatios && std::ranges::any_of(*info.completeRatios, [](float ratio) { return ratio > 0; });
    // An empty optional compares as less than any number, so a record without tries or without a
    // date never passes.
    return info.sessionID != SessionID() && info.tryCount >= leastTries && gotAnywhere &&
           GetElapsedMinutesSinceLastAttendDate(info) >= STUCK_BREAK_MINUTES;
}

std::optional<int> GetLevelStuckRankForStuckUser(int rank) {
    GameplayInfo& info = CurrentInfo();
    // The easing is decided once and stored, so it holds for later tries even if the calculated
    // rank moves.
    if (!info.staticUserRank && IsBackAfterBeingStuck(info)) {
        info.staticUserRank = Eased(rank, STUCK_RELIEF);
        Save();
    }
    return info.staticUserRank;
}

float MeanGoalPercent() {
    const Goals goals = LevelManager::Instance()->GetCurrentLevel()->GetGoals();
    float sum = 0;
    for (const auto& goal : goals) {
        sum += static_cast<float>(goal->GetCompletePercent());
    }
    // A level without goals counts as 0 percent, which also avoids dividing by zero.
    return goals.empty() ? 0 : sum / static_cast<float>(goals.size());
}

} // namespace

// The time of the first call serves as the id, and later calls return the same one.
std::int64_t SessionID() {
    if (!state->sessionID) {
        state->sessionID = Clock::UtcNow().Ticks();
    }
    return *state->sessionID;
}

// Without a level manager, the current level is taken to be the one after the last submitted.
int CurrentLevel() {
    return LevelManager::Instance() ? LevelManager::Instance()->GetOriginalCurrentLevelIndex()
                                    : QZPlayerPrefs::GetInt(PlayerprefKeys::lastSubmittedLevel) + 1;
}

const std::vector<float>& TargetDifficulties() {
    if (!state->targetDifficulties) {
        std::vector<float> table;
        for (const std::string& line : Strings::Split(Assets::Text("LevelBalance/TargetDifficulties.txt"), "\n")) {
            // An unreadable line still adds an entry; skipping it would shift the difficulties of
            // all later levels.
            table.push_back(Numbers::TryParseFloat(line).value_or(DEFAULT_DIFFICULTY));
        }
        state->targetDifficulties = table;
    }
    return *state->targetDifficulties;
}

const UserRankLimitCoefficients& GetUserRankLimitCoefficients() {
    return state->coefficients;
}

void SetUserRankLimitCoefficients(const UserRankLimitCoefficients& coefficients) {
    state->coefficients = coefficients;
}

// Merges a copy of the records into the device's own and returns whether the own ones were ahead.
// Say the copy ends at level 12 with 2 tries. Own records of 12 with 3 tries and of 13 replace its
// 12 and follow it; own records that are newer only from 13 on leave its 12 in place. If nothing
// is newer, the copy replaces the list. An unreadable copy changes nothing and returns true.
bool TakeRecordsOf(std::string_view copy) {
    std::optional<Records> theirs = Json::TryRead<Records>(copy);
    if (!theirs) {
        return true;
    }
    // The copy's newest level tried, and its tries. A record begun for a level not tried yet says nothing.
    const auto isTried = [](const GameplayInfo& info) { return info.tryCount.value_or(0) > 0; };
    const auto newest = std::ranges::find_if(theirs->rbegin(), theirs->rend(), isTried);
    const int newestLevel = newest != theirs->rend() ? newest->levelIndex : 0;
    const int newestTries = newest != theirs->rend() ? *newest->tryCount : 0;
    const Records& mine = Infos();
    const auto firstNewer = std::ranges::find_if(mine, [&](const GameplayInfo& info) {
        return isTried(info) &&
               (info.levelIndex > newestLevel || (info.levelIndex == newestLevel && *info.tryCount > newestTries));
    });
    const bool isAhead = firstNewer != mine.end();
    if (isAhead) {
        // The copy up to its newest, which the device's own takes the place of where it is the same level.
        theirs->erase(newest.base() - (firstNewer->levelIndex == newestLevel ? 1 : 0), theirs->end());
        theirs->insert(theirs->end(), firstNewer, mine.end());
        KeepNewest(*theirs, Constants::GAMEPLAY_HISTORY_LIMIT);
    }
    // The own records are replaced only now, as `mine` and `firstNewer` still point into them
    // above.
    state->records = std::move(theirs);
    Save();
    return isAhead;
}

void Win(int totalMoveCount, int usedMoveCount, std::optional<int> extraMoveCount) {
    GameplayInfo& info = CurrentInfo();
    info.IncreaseTryCount();
    info.totalMoveCount = totalMoveCount;
    info.usedMoveCount = usedMoveCount;
    info.extraMoveCount = extraMoveCount == 0 ? std::nullopt : extraMoveCount;
    // Winning ends the relief, and clearing session and date removes the marks by which a stuck
    // player is known. The ratios of earlier failures stay, for the score and the win streak.
    info.staticUserRank.reset();
    info.sessionID.reset();
    info.attendDate.reset();

    std::vector<PositiveItemUsage> paidFor = LevelManager::Instance()->GetPositiveItemUsages();
    // Items whose timer is still running are left out, so they do not lower the score.
    std::erase_if(paidFor,
                  [](const auto& usage) { return InventorySystem::Instance()->GetInventoryItemTimer(usage.type) > 0; });
    if (!paidFor.empty()) {
        info.positiveItemUsages = paidFor;
    }
    Save();
}

void Lose(std::optional<float> completeRatio) {
    const float ratio = completeRatio ? *completeRatio : MeanGoalPercent();
    GameplayInfo& info = CurrentInfo();
    info.IncreaseTryCount();
    std::vector<float>& ratios = info.completeRatios ? *info.completeRatios : info.completeRatios.emplace();
    ratios.push_back(ratio);
    KeepNewest(ratios, KEPT_RATIOS);
    // A try without any progress leaves the session and date of an earlier one as they were.
    if (ratio > 0) {
        info.sessionID = SessionID();
        info.attendDate = Clock::UtcNow();
    }
    Save();
}

// Take level 10 with difficulty 5, 3 tries, 24 of 30 moves used and failures averaging 50. Tries
// give 2 * 60 / 5 = 24, spare moves 0.2 * 10 = 2 and failures 50 * 8 / 100 = 4, in all 30. Items
// cost nothing before level 20. More tries than the difficulty make the first part negative, and
// tries beyond 15 no longer count.
float GetLevelScore(const GameplayInfo& info) {
    const ScoreWeights& weights = info.levelIndex < FIRST_LATE_LEVEL ? EARLY_WEIGHTS : LATE_WEIGHTS;
    const float difficulty = GetTargetDifficulty(info.levelIndex);
    const auto tries = static_cast<float>(std::min(info.tryCount.value_or(0), MAX_COUNTED_TRIES));
    const auto moves = static_cast<float>(info.totalMoveCount);
    const float spareShare = moves > 0 ? (moves - static_cast<float>(info.usedMoveCount)) / moves : 0;
    return (difficulty - tries) * weights.tries / difficulty + spareShare * weights.spareMoves +
           info.AverageCompleteRatio() * weights.progressOfFailures / 100 -
           static_cast<float>(info.PositiveItemScore()) * weights.items;
}

float GetTotalScore() {
    float total = 0;
    for (const GameplayInfo& info : JudgedInfos()) {
        total += GetLevelScore(info);
    }
    return total;
}

UserRank GetUserRank() {
    // Comes first, so that an abandoned level is not judged as a finished one.
    TryToRemoveUnfinishedGameplayInfo();
    if (JudgedInfos().empty()) {
        return {NEWCOMER_RANK};
    }
    const int rank = GetCalculatedUserRank(GetTotalScore());
    return {rank, HasCurrentInfo() ? GetLevelStuckRankForStuckUser(rank) : std::nullopt};
}

// Walks back from the newest record to the first with a failure. That one still adds 1 if it was
// won in the end, since its last try then succeeded. Two clean wins before it give 3. An unfailed
// record of the current level adds nothing.
int GetWinStreakCount() {
    int count = 0;
    for (auto info = Infos().rbegin(); info != Infos().rend(); ++info) {
        if (info->completeRatios) {
            return count + (info->usedMoveCount > 0 ? 1 : 0);
        }
        count += info->levelIndex != CurrentLevel() ? 1 : 0;
    }
    return count;
}

std::optional<GameplayInfo> GetLastGameplayInfo() {
    return Infos().empty() ? std::nullopt : std::optional(Infos().back());
}

std::optional<double> GetElapsedMinutesSinceLastAttendDate(std::optional<GameplayInfo> gameplayInfo) {
    const std::optional<GameplayInfo> info = gameplayInfo ? gameplayInfo : GetLastGameplayInfo();
    if (!info || !info->attendDate) {
        return std::nullopt;
    }
    return (Clock::UtcNow() - *info->attendDate).TotalMinutes();
}

void SetCustomDimension02(int rank, std::optional<int> secondaryRank) {
    // The exchange stores the new pair and yields the old, so an unchanged pair is not sent again.
    // The first call finds no old pair and does send.
    if (const std::pair ranks(rank, secondaryRank); std::exchange(state->reportedRanks, ranks) != ranks) {
        EventLogger::SetCustomDimension02(rank, secondaryRank);
    }
}

// Only a golden streak that is active and shorter than 4 eases the rank, by one step before level
// 200 and by two from there on. Rank 4 gets nothing.
std::optional<int> GetSecondaryUserRankForGoldenStreak(int rank) {
    const auto& streaks = WinStreakSystem::Instance();
    if (!streaks->IsStreakActive() || streaks->PrimaryWinStreak()->GetStreakType() != StreakType::Golden ||
        streaks->StreakCount() >= YOUNG_GOLDEN_STREAK) {
        return std::nullopt;
    }
    return Eased(rank, CurrentLevel() >= LATE_GOLDEN_STREAK_LEVEL ? 2 : 1);
}

} // namespace Gameplay::GameplayHistory
