#pragma once

#include "engine/scene/component.h"
#include "game/level_ui/collected_objects.h"

class GoalUI;
class StylizedAsset;
struct MainGoal;

/// A row of pooled goal items: what a level asks for, or what it earned. The layout group on its node places them.
class GoalUILayout : public Component {
public:
    void Describe(Fields& fields) override;

    /// Shows each amount without its multiplier, and gives the number of entries.
    int SetGoalUIObjects(const CollectedObjects& collectedObjects);
    void SetGoalUIObjects(const std::vector<MainGoal>& mainGoals);
    const std::vector<Ref<GoalUI>>& GetGoalUIList() const { return goalUIs; }
    void StylizeUnderlayColors(const StylizedAsset* asset);
    /// Multiplies the entries one after another, and ends when the last has begun.
    Task TryToPlayRewardMultiplierAnimation(CollectedObjects collectedObjects);

    /// Without it the row is filled only once.
    bool forceRefresh = true;

private:
    /// False when the row stays as it is.
    bool BeginFill(std::size_t count);
    Task Multiply(Ref<GoalUI> goalUI, int total);

    bool initialized = false;
    std::vector<Ref<GoalUI>> goalUIs;
};
