#pragma once

#include "engine/core/ref.h"
#include "game/level/content/records/game_unit_pack.h"

class GoalListener;
struct UnitIdentity;

/// A kind of unit, and how many of them are still to be collected.
class Goal : public Object {
public:
    explicit Goal(const GameUnitPack& pack) : Goal(pack.gameUnit, pack.value) {}
    Goal(std::shared_ptr<GameUnit> unit, int score)
        : unit(std::move(unit)), maxScore(score), score(score), priorScore(score) {}

    bool IsCompleted() const { return isCompleted; }
    void Completed();
    /// A claim was withdrawn.
    void IncreasePriorScore(int amount) { priorScore = std::min(score, priorScore + amount); }
    /// A pending hit claims units.
    void DecreasePriorScore(int amount) { priorScore = std::max(0, priorScore - amount); }
    /// Counts one collected unit. Without `forceRefreshUI`, the listener lowers its count when the unit lands.
    void UpdateScore(bool forceRefreshUI);

    Ref<GoalListener> GetListener() const { return listener; }
    UnitIdentity GetGoalIdentity() const;
    /// The share that is collected or claimed.
    float GetCompleteRatio() const;
    /// The share that is collected.
    float GetCompletePercentage() const;
    /// The same for reports: from 2 to 98, and never a multiple of 10.
    int GetCompletePercent() const;

    std::shared_ptr<GameUnit> unit;
    int maxScore;
    int score;
    /// The units still needed that no pending hit has claimed.
    int priorScore;
    Ref<GoalListener> listener;

private:
    bool isCompleted = false;
};

using Goals = std::vector<std::shared_ptr<Goal>>;
