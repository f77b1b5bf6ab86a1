/*
 * Starts its rotations and the coin's random speed when a component is enabled. The two effects
 * that turn a node by tween kill that tween when disabled, so that it does not go on without them.
 */
#include "game/ui/effects/turning_effects.h"

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/core/random.h"
#include "game/ui/tweens/tween_functions.h"

REGISTER_TYPE(TurningShineEffect);
REGISTER_TYPE(TurningCoinAnimator);
REGISTER_TYPE(TimerAnimation);

namespace {

constexpr int SLOWEST_COIN = 2;
constexpr int FASTEST_COIN = 3;
constexpr float TICK_DEGREES = -90;
constexpr float TICK_PAUSE_SECONDS = 0.5f;
constexpr float TICK_SECONDS = 0.5f;

} // namespace

void TurningShineEffect::Describe(Fields& fields) {
    fields("speed", speed);
    fields("duration", duration);
}

void TurningShineEffect::OnEnable() {
    TweenFunctions::PlayLoadingAnimation(node, -speed, duration);
}

void TurningShineEffect::OnDisable() {
    Tween::KillTarget(node);
    node->SetRotation(0);
}

void TurningCoinAnimator::OnEnable() {
    // The + 1 lets the fastest speed be drawn too, so a coin gets 2 or 3.
    node->Get<Animator>()->SetSpeed(static_cast<float>(Random::Range(SLOWEST_COIN, FASTEST_COIN + 1)));
}

void TimerAnimation::Describe(Fields& fields) {
    fields.Required("tick", tick);
    fields("curve", curve);
}

void TimerAnimation::OnEnable() {
    // Each tick turns relative to the last angle, so a hand that was stopped halfway would stay
    // askew without this.
    tick->SetRotation(0);
    Tick();
}

void TimerAnimation::OnDisable() {
    Tween::KillTarget(tick);
}

void TimerAnimation::Tick() {
    // Half a second of pause and half a second of turning make one second, and four ticks a full
    // circle.
    Tween::LocalRotate(tick, TICK_DEGREES, TICK_SECONDS)
        .SetRelative()
        .SetDelay(TICK_PAUSE_SECONDS)
        .SetEase(curve)
        .OnComplete([this] { Tick(); });
}
