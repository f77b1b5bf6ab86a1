#pragma once

#include "engine/animation/tween.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/content/goals/goal.h"

/// What stands for a goal on screen: it shows how many units are missing, and collected units fly to it. Its count
/// lags behind the goal's while they are in the air.
class GoalListener : public Component {
public:
    virtual void UpdateScore(int score) = 0;
    virtual void SetGoalSprite(Sprite sprite) = 0;
    /// The claimed share of the goal, weighted by the kind of listener.
    virtual float GetGoalCompleteRatio() const = 0;
    virtual void SetGoal(std::shared_ptr<Goal> value);
    /// Answers a landing.
    virtual void Punch();

    /// Shows a count and an icon without a goal behind them.
    void SetUI(Sprite sprite, int score);
    int GetGoalScore() const { return goal->score; }

    /// Flies a unit straight here, and returns it to its pool.
    void MoveToGoalListener(Ref<Unit> unit, float duration, bool changeObjectScale);
    /// The same for any pooled object. Ends when it has landed.
    Task MoveToGoalListener(Ref<Node> object, float duration, bool changeObjectScale);
    /// Flies a cloud, whose particles die out after the landing.
    void MoveToGoalListener(Ref<Unit> cloud, float duration);
    /// Flies a unit by way of the screen's centre, where it calls back.
    void MoveThroughCenter(Ref<Unit> unit, float duration, Action referencePositionCallback);

    std::shared_ptr<Goal> goal;
    int scoreOnUI = 0;

protected:
    /// Starts the move of a flight. By default it ends on the listener's node.
    virtual Tween FlyHere(const Ref<Node>& object, float duration);
    /// The local scale that a flight ends with.
    virtual float LandingScale() const;
    /// Swells a node for a moment. False, and nothing happens, below the high quality level.
    bool TryToSwell(const Ref<Node>& target, float factor);

    /// Shows an icon of any size within one unit of the renderer's node.
    static void ShowFitted(SpriteRenderer& renderer, Sprite icon);

    /// A listener on the field weighs half as much as a main goal when the spawners are tuned.
    static constexpr float FIELD_LISTENER_WEIGHT = 0.5f;

    /// The rest scale of what the punch swells.
    Vec2 originalScale{1};
    int defaultScore = 0;

private:
    void BeginFlight(const Ref<Node>& object);
    void ShrinkForLanding(const Ref<Node>& object, float delay, float duration);
    void CountLanding();
    /// What to do when a flight ends.
    Action Landing(Action returnToPool);
};
