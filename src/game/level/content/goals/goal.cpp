/*
 * Counts a goal down towards zero and, when it gets there, marks it completed and takes it off the
 * LevelManager.
 */
#include "game/level/content/goals/goal.h"

#include "game/level/content/goals/goal_ui.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/input_manager.h"

void Goal::UpdateScore(bool forceRefreshUI) {
    score = std::max(score - 1, 0);
    // An earlier claim has lowered priorScore already, so it is only capped here: score 5 with
    // priorScore 3 becomes 4 and 3.
    priorScore = std::min(priorScore, score);
    if (score == 0) {
        Completed();
    }
    if (forceRefreshUI && listener) {
        listener->scoreOnUI = score;
        listener->UpdateScore(score);
    }
}

void Goal::Completed() {
    isCompleted = true;
    LevelManager::Instance()->RemoveGoalListener(Shared(this), true);
    if (listener.Is<GoalUI>()) {
        InputManager::Instance()->AutoDisableInputSystemOnGameFinish();
    }
}

UnitIdentity Goal::GetGoalIdentity() const {
    return unit->GetUnitIdentity();
}

float Goal::GetCompleteRatio() const {
    // A goal that asks for nothing counts as complete, which also avoids a division by zero.
    return maxScore > 0 ? static_cast<float>(maxScore - priorScore) / static_cast<float>(maxScore) : 1;
}

float Goal::GetCompletePercentage() const {
    return maxScore > 0 ? 1 - static_cast<float>(score) / static_cast<float>(maxScore) : 1;
}

int Goal::GetCompletePercent() const {
    const int percent = static_cast<int>(std::clamp(GetCompletePercentage() * 100, 2.0f, 98.0f));
    // Half collected is 50, reported as 51.
    return percent % 10 == 0 ? percent + 1 : percent;
}
