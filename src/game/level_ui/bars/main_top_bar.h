#pragma once

#include "game/level_ui/bars/sliding_bar.h"

class Canvas;
class CanvasGroup;
class Goal;
class GoalUI;
class LevelData;

/// The moves and the goals of the level, which give way to its gold once it is won.
class MainTopBar : public SlidingBar {
public:
    void Describe(Fields& fields) override;

    using StylizedPanel::Initialize;
    void Initialize(const LevelData& data);
    void Reset();
    void Move(bool display);
    /// True sinks the bar below the level's shadow.
    void FadeBar(bool isActive);

    void UpdateMoves(int count);
    /// The endless pulse of the last moves.
    void SetMoveTextAnimation(bool isActive);
    /// One punch of the moves.
    void PlayWarningAnimation(bool play);

    void DisplayLevelGoldReward(int count, bool withAnimation);
    void SetLevelGoldRewardText(int count);

    Ref<Text> moveText;
    Ref<Text> levelGoldRewardText;
    Ref<CanvasGroup> levelGoldReward;
    Ref<CanvasGroup> goalsLayout;
    /// The items that show a goal of this level.
    std::vector<Ref<GoalUI>> goalUIList;

private:
    void AddGoal(const std::shared_ptr<Goal>& goal);
    void RestMoveText();
    void ShowGoldAtOnce(bool isShown);

    Ref<Canvas> topBarCanvas;
    Ref<Node> goalsParentTransform;
    Ref<Node> wateryModeGoalsParentTransform;
    std::vector<Ref<GoalUI>> goals;
    Ref<Image> backgroundImage;
};
