#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "game/daily/win_streaks/win_streak_system.h"

class Image;
class Text;

/// The progress bar of one kind of win streak, with its badge and count. It remembers what it last showed, and
/// animates on from there.
class WinStreakIndicator : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize(int initialCount, int targetCount, float delay, bool playProgressAnimation);

    StreakType type = StreakType::None;
    int cachedCount = 0;

protected:
    virtual int MaxStreakLevel() const = 0;
    virtual void PlayIconAnimation(int count, Action callback) = 0;
    virtual void InitializeProgressBar(int initial, int target, float delay, bool playProgressAnimation) = 0;
    virtual void SetWinStreakGiftsIcon(int count, bool withAnimation, Action callback) = 0;
    virtual void SetRateText(int count);

    /// Fills the bar from the start value, and swaps the badge at the end.
    void ShowAndAnimate(int start, int target, float delay, bool playProgressAnimation, bool playIcon);
    Ref<WinStreakBase> WinStreak() const { return WinStreakSystem::Instance()->GetWinStreak(type); }

    Ref<Image> filledImage;
    Ref<Image> winStreakIcon;
    Ref<Text> rateText;

private:
    void TryToPlayProgressBarAnimation(int initial, int target, float delay, bool playProgressAnimation, bool playIcon);
};

/// The bar of three wins, with the boosters that the count earns.
class ClassicWinStreakIndicator : public WinStreakIndicator {
public:
    void Describe(Fields& fields) override;

protected:
    int MaxStreakLevel() const override { return ClassicStreak::MAX_STREAK_LEVEL; }
    void PlayIconAnimation(int count, Action callback) override;
    void InitializeProgressBar(int initial, int target, float delay, bool playProgressAnimation) override;
    void SetWinStreakGiftsIcon(int count, bool withAnimation, Action callback) override;

private:
    void ShowAssets(int count);

    Ref<Image> winStreakItems;
};

/// The bar of ten wins in pieces, with the golden badge.
class GoldenWinStreakIndicator : public WinStreakIndicator {
public:
    void Describe(Fields& fields) override;

protected:
    int MaxStreakLevel() const override { return GoldenStreak::MAX_STREAK_LEVEL; }
    void PlayIconAnimation(int count, Action callback) override;
    void InitializeProgressBar(int initial, int target, float delay, bool playProgressAnimation) override;
    void SetWinStreakGiftsIcon(int count, bool withAnimation, Action callback) override;

private:
    Ref<Node> pieceLayout;
};
