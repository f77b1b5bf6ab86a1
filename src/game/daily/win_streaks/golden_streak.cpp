/*
 * Adds to the base streak what happens at ten wins: a flag asks for the panel once, and the icon
 * takes its other size. The continue panel's field needs a classic game and at least one win.
 */
#include "game/daily/win_streaks/golden_streak.h"

#include "game/level/loop/game_manager.h"

REGISTER_TYPE(GoldenStreak);

void GoldenStreak::Describe(Fields& fields) {
    WinStreakBase::Describe(fields);
    fields.Required("mainIcon", mainIcon);
    fields("fullIconSize", fullIconSize);
    fields.Required("continuePanelCustomFieldPrefab", continuePanelCustomFieldPrefab);
}

Vec2 GoldenStreak::IconSize() const {
    return HasMaxStreakLevelReached() ? fullIconSize : iconSize;
}

void GoldenStreak::IncreaseWinStreakCount() {
    const int before = StreakCount();
    WinStreakBase::IncreaseWinStreakCount();
    // Going from 9 to 10 sets the flag. A further win leaves the capped count at 10, and the
    // comparison with the count before keeps the flag from being set again.
    if (StreakCount() != before && StreakCount() == MAX_STREAK_LEVEL) {
        isReadyToDisplayGoldenStreakPanel = true;
    }
}

std::pair<Sprite, Vec2> GoldenStreak::GetEndGameIconDetails() const {
    return {HasMaxStreakLevelReached() ? GetMainIcon(StreakCount()) : GetStreakMiniIcon(StreakCount()), IconSize()};
}

bool GoldenStreak::IsReadyToShowCustomFieldInContinuePanel() const {
    const Ref<GameManager>& game = GameManager::Instance();
    return game && game->gameMode == GameMode::Classic && StreakCount() > 0;
}
