#pragma once

#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/level/content/goals/goal_listener.h"
#include "game/ui/tweens/animation_parameters.h"

/// One item of a row of goals: an icon, a count, a tick and the badge of the reward multiplier.
class GoalUI : public GoalListener {
public:
    void Describe(Fields& fields) override;

    void SetGoal(std::shared_ptr<Goal> value) override;
    void UpdateScore(int value) override;
    void SetGoalSprite(Sprite sprite) override;
    Sprite GetGoalSprite() const;
    float GetGoalCompleteRatio() const override;
    void Punch() override;

    void SetActive(bool isActive) { node->SetActive(isActive); }
    void SetScoreText(std::string_view text);
    void SetScoreTextState(bool isActive);
    /// Frees and hides the item.
    void Reset();
    void ResetCompletedIcon();

    /// Gives the count a text style.
    void SetUnderlayColor(std::string_view textStyle);
    void SetScoreTextColor(bool hasRewardMultiplier);
    static Color GetItemCountTextColor(bool hasRewardMultiplier);
    Task PlayRewardMultiplierAnimation();

    Ref<Text> scoreText;
    bool inUse = false;
    /// The count that is shown.
    int score = 0;

protected:
    void Start() override;
    Tween FlyHere(const Ref<Node>& object, float duration) override;
    float LandingScale() const override;

private:
    void PlayCompleteIconAnimation();

    Ref<Image> goalImage;
    Ref<Image> scoreCompletedIcon;
    Ref<Image> rewardMultiplierImage;
    std::string defaultItemCountTextMaterial = "counter";
    std::string itemCountTextMaterialWithRewardMultiplier = "counter";
    std::shared_ptr<AnimationParameters::AnimationFloat> jumpPower;
    /// The share of the badge's jump after which it fades.
    std::shared_ptr<AnimationParameters::AnimationFloat> alphaDelay;
    std::shared_ptr<AnimationParameters::AnimationFloat> jumpDuration;
    std::shared_ptr<AnimationParameters::AnimationEase> jumpEase;
};
