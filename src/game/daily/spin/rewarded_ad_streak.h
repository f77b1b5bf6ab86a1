#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "game/daily/spin/daily_spin_data.h"

class DailySpinPanel;
class Image;

namespace DailySpin {

class RewardedAdStreak;

/// One bulb of the day's ad streak. When its ad spin comes, it multiplies slices of the ad wheel and lights up.
struct StreakElement {
    void Describe(Fields& fields);

    void Initialize(int position, bool isCompleted, Ref<RewardedAdStreak> streak, Ref<DailySpinPanel> panel);
    void SetUI(bool isCompleted);
    void SetBulbSprite(bool isCompleted);
    void SetLightningSprite(bool isCompleted);
    /// The streak reached `completedIndex`; only the bulb of that place acts.
    Task OnComplete(int completedIndex);
    /// The lightning strikes one multiplied slice, `hitIndex` of `hitCount`, a quarter of a second after the one
    /// before.
    Task CompleteAnimation(int targetSliceIndex, int hitIndex, int hitCount);
    /// Multiplies the slices that this bulb draws on the panel's wheel, and gives their places.
    std::vector<int> MultiplySlices();
    /// Its place among the bulbs of its own kind, from 0.
    int PositionInType() const;

    Ref<Image> bulb;
    Ref<Image> bulbStand;
    Ref<Image> lightining;
    StreakMultiplierType multiplierType = StreakMultiplierType::SmallRewardedAdMultiplier;
    Ref<RewardedAdStreak> rewardedAdStreak;
    /// From 1, in streak order.
    int index = 0;
    Ref<DailySpinPanel> dailySpinPanel;
};

/// The bar of bulbs under the ad wheel: one for each ad spin of the UTC day, lit as the spins are made.
class RewardedAdStreak : public Component {
public:
    void Describe(Fields& fields) override;

    /// Links the bulbs to the panel's wheel and shows today's streak. The bar stays hidden until `SetActive`.
    void Initialize(Ref<DailySpinPanel> panel);
    /// From one bulb short of `streak` to it.
    Task FillStreakBar(int streak);
    void SetActive(bool isActive);

    const std::vector<StreakElement>& Elements() const { return elements; }
    StreakElement& Element(int position) { return elements.at(position); }

    /// Raised with the place, from 1, of the bulb whose spin has come.
    Signal<int> OnComplete;

    Sprite smallBulbSprite;
    Sprite bigBulbSprite;
    Sprite completedBulbSprite;
    Sprite standSprite;
    Sprite completedStandSprite;
    Sprite smallLightiningSprite;
    Sprite bigLightiningSprite;

private:
    Ref<Node> streakField;
    std::vector<StreakElement> elements;
    Ref<Image> streakBar;
    Ref<DailySpinPanel> dailySpinPanel;
};

} // namespace DailySpin
