/*
 * Sorts the player into three custom dimensions of game analytics: streak breaker, rank and win
 * streak. Each setter stops when muted, turns its numbers into a group name and passes that to
 * `SetDimension`. Two values last for the run: the last ranks sent, which hold back repeats, and a
 * flag that a win streak count has been handled.
 */
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/services/analytics/reports/reporting.h"
#include "game/services/tracking/custom_properties.h"

namespace {

enum Dimension { STREAK_BREAKER = 1, USER_RANK = 2, WIN_STREAK = 3 };

constexpr int LOWEST_BREAKER_GROUP = 6;
constexpr int HIGHEST_BREAKER_GROUP = 23;
constexpr int HIGHEST_UNFINISHED_GOLDEN_GROUP = 3;

PerRun<std::string> cachedCustomDimension02;
PerRun<bool> isWinStreakCountLogged;

void SetDimension(Dimension dimension, const std::string& value) {
    Service<GameAnalytics>().SetCustomDimension(dimension, value);
}

std::string StreakBreakerGroup(WinStreakBreakerState state, int streakCount) {
    switch (state) {
    case WinStreakBreakerState::Active:
        // Clamping limits the active groups to 18, from 6 to 23: a count of 3 gives
        // "StreakBreakerActive_6" and 30 gives "StreakBreakerActive_23".
        return fmt::format("StreakBreakerActive_{}",
                           std::clamp(streakCount, LOWEST_BREAKER_GROUP, HIGHEST_BREAKER_GROUP));
    case WinStreakBreakerState::Disabled:
        return "StreakBreakerDisabled";
    default:
        return "Default";
    }
}

// Returns no group when the count isn't zero but no golden or classic streak is primary; the
// caller then leaves the dimension as it is.
std::optional<std::string> WinStreakGroup(int winStreakCount) {
    if (winStreakCount == 0) {
        return "Default";
    }
    const auto streaks = WinStreakSystem::Instance();
    const Ref<WinStreakBase> primary = streaks ? streaks->PrimaryWinStreak() : nullptr;
    switch (primary ? primary->GetStreakType() : StreakType::None) {
    case StreakType::Golden:
        if (primary->StreakCount() >= primary->MaxStreakLevel()) {
            return "GoldenStreak";
        }
        // An unfinished golden streak takes its number from the streak system, not from the
        // argument, and stops at 3: a count of 5 gives "WinStreak3". A classic streak uses the
        // argument without a limit.
        return fmt::format("WinStreak{}", std::min(streaks->StreakCount(), HIGHEST_UNFINISHED_GOLDEN_GROUP));
    case StreakType::Classic:
        return fmt::format("WinStreak{}", winStreakCount);
    default:
        return std::nullopt;
    }
}

} // namespace

void EventLogger::SetCustomDimension01(WinStreakBreakerState state, int streakCount) {
    if (IsMuted()) {
        return;
    }
    const bool hasCount = state != WinStreakBreakerState::Passive;
    QZDebugger::Log("SetCustomDimension01 to", EnumName(state),
                    hasCount ? fmt::format("Streak Count: {}", streakCount) : "");
    SetDimension(STREAK_BREAKER, StreakBreakerGroup(state, streakCount));
    CustomProperties::SetProperty(CustomPropertyKey::STREAK_BREAKER, state == WinStreakBreakerState::Active);
}

void EventLogger::SetCustomDimension02(int userRank, std::optional<int> secondaryUserRank) {
    if (IsMuted()) {
        return;
    }
    const std::string ranks =
        secondaryUserRank ? fmt::format("{}_{}", userRank, *secondaryUserRank) : std::to_string(userRank);
    // The exchange stores the new ranks and returns the old ones, so an unchanged rank isn't sent
    // again. Ranks 3 and 7 are sent as "Rank3_7", rank 3 alone as "Rank3".
    if (std::exchange(*cachedCustomDimension02, ranks) != ranks) {
        SetDimension(USER_RANK, "Rank" + ranks);
    }
}

void EventLogger::SetCustomDimension03(int winStreakCount) {
    if (IsMuted()) {
        return;
    }
    if (const std::optional<std::string> group = WinStreakGroup(winStreakCount)) {
        SetDimension(WIN_STREAK, *group);
    }
    // Set even when no group was found, so the flag tells that a count was passed in, not that the
    // dimension changed.
    isWinStreakCountLogged = true;
}

bool EventLogger::IsWinStreakCountLogged() {
    return *isWinStreakCountLogged;
}
