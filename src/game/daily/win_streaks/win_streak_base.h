#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "game/daily/win_streaks/streak_data.h"

enum class InventoryItemType;
class WinStreakButton;

/// One kind of win streak: its record, and what its wins are worth. `WinStreakSystem` holds one of each kind and
/// counts their wins.
class WinStreakBase : public Component {
public:
    void Describe(Fields& fields) override;

    virtual bool IsBreakable() const { return true; }
    /// The higher comes first among the active streaks.
    virtual int Priority() const = 0;
    virtual StreakType GetStreakType() const = 0;
    virtual int MaxStreakLevel() const = 0;
    /// The kind exists once the player has won the level after this one.
    virtual int MinRequiredLevel() const { return 22; }
    virtual int MinRequiredLevelIndexToIntroduce() const { return 8; }
    /// Whether the screens show the kind as locked, with the level that unlocks it.
    virtual bool IsReadyToIntroduce() const;
    virtual bool HasEffectOnGameplay() const { return StreakCount() > 0; }
    virtual Vec2 IconSize() const { return iconSize; }
    Ref<WinStreakButton> MenuButton() const { return menuButton; }
    /// Only the first button of a menu scene counts; a destroyed one is replaced by the next scene's.
    void SetMenuButton(Ref<WinStreakButton> button);
    /// One more win, up to the kind's maximum.
    virtual void IncreaseWinStreakCount();
    virtual Sprite GetMainIcon(std::optional<int> count = std::nullopt) const { return GetStreakMiniIcon(count); }
    virtual Sprite GetStreakMiniIcon(std::optional<int> count) const = 0;
    /// The icon and its size on the end-of-level screens.
    virtual std::pair<Sprite, Vec2> GetEndGameIconDetails() const { return {GetMainIcon(StreakCount()), IconSize()}; }
    virtual const std::vector<InventoryItemType>& GetStreakGifts() { return StreakGifts(); }
    virtual void ResetWinStreak() { Data().streakCount = 0; }
    /// Shows the menu button while the streak is active, or always when forced.
    virtual void ActivateMenuButton(bool force);
    void AnimateMenuButton();

    std::optional<SystemState> State() const { return Data().currentState; }
    /// Adds the streak to the active ones when it becomes Active, removes it when it becomes Passive, and stores the
    /// records.
    void SetState(SystemState state);
    bool IsActive() const { return Data().IsActive(); }
    int StreakCount() const { return std::min(Data().streakCount, MaxStreakLevel()); }
    bool HasMaxStreakLevelReached() const { return StreakCount() >= MaxStreakLevel(); }
    /// The count before the last change, for the screens that animate from it. Unset, it is the current one.
    int CachedStreakCount();
    void SetCachedStreakCount(int count) { cachedStreakCount = count; }
    int RemainingSeconds() const { return Data().remainingSeconds; }
    StreakData& Data();
    const StreakData& Data() const { return const_cast<WinStreakBase*>(this)->Data(); }
    void SetData(StreakData record) { data = std::move(record); }

protected:
    std::vector<InventoryItemType>& StreakGifts() { return streakGifts; }

    Vec2 iconSize;

private:
    std::optional<int> cachedStreakCount;
    std::vector<InventoryItemType> streakGifts;
    std::optional<StreakData> data;
    Ref<WinStreakButton> menuButton;
};
