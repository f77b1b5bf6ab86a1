#pragma once

#include "game/daily/win_streaks/win_streak_base.h"
#include "game/level_ui/continue/custom_fields.h"

/// Up to ten wins in a row; once full, the rockets and bombs that the player makes are golden ones, until a level is
/// lost. No voucher saves it.
class GoldenStreak : public WinStreakBase, public IDisplayInCustomField {
public:
    static constexpr int MAX_STREAK_LEVEL = 10;

    void Describe(Fields& fields) override;

    int Priority() const override { return 2; }
    StreakType GetStreakType() const override { return StreakType::Golden; }
    int MaxStreakLevel() const override { return MAX_STREAK_LEVEL; }
    int MinRequiredLevel() const override { return 47; }
    int MinRequiredLevelIndexToIntroduce() const override { return 48; }
    bool HasEffectOnGameplay() const override { return StreakCount() >= MAX_STREAK_LEVEL; }
    Vec2 IconSize() const override;
    void IncreaseWinStreakCount() override;
    Sprite GetMainIcon(std::optional<int> count = std::nullopt) const override { return mainIcon; }
    Sprite GetStreakMiniIcon(std::optional<int> count) const override { return mainIcon; }
    std::pair<Sprite, Vec2> GetEndGameIconDetails() const override;

    bool IsReadyToShowCustomFieldInContinuePanel() const override;

    /// Set when the streak fills up, until its panel opens; kept in memory only.
    bool isReadyToDisplayGoldenStreakPanel = false;

private:
    Sprite mainIcon;
    Vec2 fullIconSize;
};
