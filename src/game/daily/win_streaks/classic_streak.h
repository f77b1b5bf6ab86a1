#pragma once

#include "game/daily/win_streaks/win_streak_base.h"
#include "game/economy/gifts/display_in_collected_objects_field.h"

/// The pictures of the classic streak at one count.
struct StreakAssets {
    void Describe(Fields& fields);

    /// The badge.
    Sprite baseIcon;
    /// The boosters that the count earns; none at 0.
    Sprite items;
    Sprite miniIcon;
};

/// Up to three wins in a row, each worth one more booster on the board at the start of every level: a rocket, a cross
/// rocket and a bomb. A running streak voucher keeps it through a lost level.
class ClassicStreak : public WinStreakBase, public IDisplayInCollectedObjectsField {
public:
    static constexpr int MAX_STREAK_LEVEL = 3;

    void Describe(Fields& fields) override;

    bool IsBreakable() const override;
    int Priority() const override { return 1; }
    StreakType GetStreakType() const override { return StreakType::Classic; }
    int MaxStreakLevel() const override { return MAX_STREAK_LEVEL; }
    Sprite GetStreakMiniIcon(std::optional<int> count) const override;
    /// The same list each time, filled anew.
    const std::vector<InventoryItemType>& GetStreakGifts() override;

    /// The badge and the boosters of a count; an unset count reads as 0.
    std::pair<Sprite, Sprite> GetStreakAssets(std::optional<int> count) const;

    /// Whether losing the level now would cost the streak.
    bool IsReadyToShownInCollectedObjectsField() const override;
    Sprite ContinuePanelCollectedObjectsFieldIcon() const override { return GetEndGameIconDetails().first; }

private:
    const StreakAssets& AssetsAt(std::optional<int> count) const;

    /// One for each count, 0 to 3.
    std::vector<StreakAssets> streakAssets;
};
