/*
 * Carries collected objects to a goal's listener and lowers the shown count as they arrive. Each
 * flight passes through BeginFlight, which registers the object with the GameManager, then moves
 * by the virtual FlyHere and ends in the action that Landing builds. That action counts, hands the
 * object back and punches, in this order. Subclasses change the path, the final scale and the
 * answer to a landing, but not the sequence. A goal must be set before a flight starts, since both
 * the start and the landing read it.
 */
#include "game/level/content/goals/goal_listener.h"

#include "engine/services/haptics.h"
#include "engine/services/service.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/unit.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/startup/quality_system.h"

namespace {

constexpr char FLIGHT_LAYER[] = "UI";
constexpr float SHORTEST_FLIGHT = 0.25f;
constexpr float LANDING_SCALE = 0.75f;
constexpr float OBJECT_OVERSHOOT = 1.1f;
constexpr float SWELL_SECONDS = 0.05f;
constexpr float FLYING_CLOUD_SPEED = 2;

constexpr float SHORTEST_LEG = 0.75f;
constexpr float LONGEST_LEG = 3;
constexpr float PAUSE_AT_CENTER = 0.25f;

} // namespace

void GoalListener::SetGoal(std::shared_ptr<Goal> value) {
    goal = std::move(value);
    // Both counts start from the goal's current score, not from maxScore, so a goal that is partly
    // done shows what is left.
    scoreOnUI = defaultScore = goal->score;
    UpdateScore(goal->score);
}

void GoalListener::SetUI(Sprite sprite, int score) {
    UpdateScore(score);
    SetGoalSprite(std::move(sprite));
}

void GoalListener::Punch() {
    Service<Haptics>().Impact(HapticImpact::Selection);
}

bool GoalListener::TryToSwell(const Ref<Node>& target, float factor) {
    if (!QualitySystem::Instance()->EnableForQualityLevel(QualityLevel::High)) {
        return false;
    }
    Tween::KillTarget(target);
    // A swell that is killed halfway leaves the node enlarged, and the yoyo returns to wherever it
    // began. Without this line, quick landings would leave the node too big.
    target->SetLocalScale(originalScale);
    Tween::Scale(target, originalScale * factor, SWELL_SECONDS).SetLoops(2, LoopType::Yoyo).Unscaled();
    return true;
}

void GoalListener::ShowFitted(SpriteRenderer& renderer, Sprite icon) {
    const Vec2 size = icon.WorldSize();
    // The longer side becomes 1 and the proportions stay: an icon of 2 by 4 is shown as 0.5 by 1.
    // An empty icon skips the division.
    renderer.SetSize(icon ? size / std::max(size.x, size.y) : size);
    renderer.SetSprite(std::move(icon));
}

Tween GoalListener::FlyHere(const Ref<Node>& object, float duration) {
    return Tween::Move(object, node->Position(), duration);
}

float GoalListener::LandingScale() const {
    return LANDING_SCALE;
}

void GoalListener::BeginFlight(const Ref<Node>& object) {
    GameManager::Instance()->AddWaitingObjectsToFinishGame(object);
    LevelManager::Instance()->RemoveGoalListener(goal, false);
}

void GoalListener::ShrinkForLanding(const Ref<Node>& object, float delay, float duration) {
    Tween::Scale(object, LandingScale(), duration).SetDelay(delay).SetEase(Ease::InCirc);
}

// With two units in the air, a goal score of 3 and a shown count of 5, the landings show 4 and
// then 3. The count never drops below the goal's own score.
void GoalListener::CountLanding() {
    // A unit that was counted without a flight has brought the count down already.
    scoreOnUI = std::max(scoreOnUI - 1, goal->score);
    UpdateScore(scoreOnUI);
}

Action GoalListener::Landing(Action returnToPool) {
    // The listener may be gone when the flight ends, so the object is handed back whether or not
    // it still exists. It is checked again before the punch because returnToPool has run in
    // between.
    return [self = Ref(this), returnToPool] {
        if (self) {
            self->CountLanding();
        }
        returnToPool();
        if (self) {
            self->Punch();
        }
    };
}

void GoalListener::MoveToGoalListener(Ref<Unit> unit, float duration, bool changeObjectScale) {
    // A requested 0.1 becomes 0.25 seconds, and the shrinking then fills the second half, from
    // 0.125 on.
    duration = std::max(duration, SHORTEST_FLIGHT);
    BeginFlight(unit->node);
    unit->SetSortingLayer(FLIGHT_LAYER);
    FlyHere(unit->node, duration).SetEase(Ease::InBack).OnComplete(Landing([unit] { unit->FinishPop(); }));
    if (changeObjectScale) {
        ShrinkForLanding(unit->node, duration / 2, duration / 2);
    }
}

Task GoalListener::MoveToGoalListener(Ref<Node> object, float duration, bool changeObjectScale) {
    duration = std::max(duration, SHORTEST_FLIGHT);
    BeginFlight(object);
    const Tween flight = FlyHere(object, duration).SetEase(Ease::InBack, OBJECT_OVERSHOOT);
    if (changeObjectScale) {
        ShrinkForLanding(object, duration / 2, duration / 2);
    }
    return flight.OnComplete(Landing([object] { ObjectPoolController::Instance()->ResetObject(object); })).Await();
}

void GoalListener::MoveToGoalListener(Ref<Unit> cloud, float duration) {
    BeginFlight(cloud->node);
    cloud->SetSortingLayer(FLIGHT_LAYER);
    const Ref<ParticleSystem> puffs = cloud->node->GetInChildren<ParticleSystem>();
    ParticleSettings& settings = puffs->Settings();
    // The cloud goes back for reuse with the same particle system, so the values replaced here are
    // kept for restore.
    const float restSpeed = std::exchange(settings.simulationSpeed, FLYING_CLOUD_SPEED);
    const FloatRange restSize = std::exchange(settings.size, FloatRange{1});
    const Action restore = [puffs, restSpeed, restSize] {
        if (puffs) {
            puffs->Settings().simulationSpeed = restSpeed;
            puffs->Settings().size = restSize;
        }
    };
    // Particles age at the flying speed: a longest life of 3 is over after 1.5 seconds.
    const float lingering = settings.life.max / FLYING_CLOUD_SPEED;
    const Tween flight = FlyHere(cloud->node, duration).OnKill(restore);
    const Action dieOut = [=] {
        // Hands the restoring over from the flight to the delayed call. Otherwise the settings
        // would jump back when the flight ends, while the last particles are still visible.
        flight.OnKill({});
        puffs->Stop();
        const auto finish = [cloud] { cloud->FinishPop(); };
        Tween::DelayedCall(cloud, lingering, finish).SetTarget(cloud->node).Unscaled().OnKill(restore);
    };
    flight.OnComplete(Landing(dieOut));
}

void GoalListener::MoveThroughCenter(Ref<Unit> unit, float duration, Action referencePositionCallback) {
    // The limits hold for one leg. A requested 0.5 gives two legs of 0.75 seconds with the pause
    // of 0.25 between them, 1.75 in all.
    duration = std::clamp(duration, SHORTEST_LEG, LONGEST_LEG);
    // With a defaultScore of 5, the goal scores 4 and 0 get the doubled size at the centre.
    const bool isFirstOrLast = goal->score == 0 || goal->score == defaultScore - 1;
    UnitsController::Instance()->AddAnimatingUnitsList(unit);
    BeginFlight(unit->node);
    unit->SetSortingLayer(FLIGHT_LAYER);
    if (const Ref<Body> body = unit->GetRigidbody()) {
        // Stops the motion that the body still has, so that it does not work against the tween.
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
    unit->node->SetLocalScale(LANDING_SCALE * node->LocalScale());
    unit->node->SetRotation(0);
    unit->node->SetParent(LevelManager::Instance()->gameUIController->barCanvas);
    Tween::Scale(unit, CANVAS_UNITS_PER_WORLD_UNIT * (isFirstOrLast ? 2.0f : 1.0f), duration);

    const auto flyOn = [self = Ref(this), unit, duration, referencePositionCallback] {
        // The callback runs on arrival, while the unit is still in the animating list and before
        // the second leg is set up.
        if (referencePositionCallback) {
            referencePositionCallback();
        }
        UnitsController::Instance()->RemoveFromAnimatingUnitsList(unit);
        self->FlyHere(unit->node, duration)
            .SetDelay(PAUSE_AT_CENTER)
            .SetEase(Ease::InBack)
            .OnComplete(self->Landing([unit] { unit->FinishPop(); }));
        // It lies in a canvas now, whatever kind of listener it flies to.
        Tween::Scale(unit, LANDING_SCALE * CANVAS_UNITS_PER_WORLD_UNIT, duration)
            .SetDelay(PAUSE_AT_CENTER)
            .SetEase(Ease::InCirc);
    };
    Tween::LocalMove(unit, {0, 0}, duration).SetEase(Ease::InBack).OnComplete(flyOn);
}
