/*
 * Plays two ready-made movements: a short rattle of swings and pulses laid over each other in one
 * sequence, and an endless spin.
 */
#include "game/ui/tweens/tween_functions.h"

#include "engine/animation/tween.h"

namespace TweenFunctions {

namespace {

struct Swing {
    float at;
    float degrees;
    float seconds;
};

// Each swing turns to an angle and not by one. The last starts at 0.21 s and takes 0.03 s, so it
// ends at 0.24 s, together with the eight half pulses of 0.03 s.
constexpr Swing LOCK_SWINGS[] = {
    {0, 20, 0.03f}, {0.03f, -20, 0.045f}, {0.09f, 20, 0.045f}, {0.15f, -20, 0.045f}, {0.21f, 0, 0.03f}};
constexpr int LOCK_PULSES = 4;
constexpr float LOCK_PULSE_SCALE = 0.85f;
constexpr float LOCK_HALF_PULSE_SECONDS = 0.03f;

} // namespace

void PlayLockAnimation(const AnyNode& lockTransform, Vec2 originalScale) {
    const Tween shake = Tween::Sequence();
    for (const Swing& swing : LOCK_SWINGS) {
        shake.Insert(swing.at, Tween::Rotate(lockTransform, swing.degrees, swing.seconds));
    }
    for (int half = 0; half < 2 * LOCK_PULSES; ++half) {
        // Even halves shrink and odd ones grow back, so the last, number 7, ends at the original
        // scale.
        const Vec2 scale = half % 2 == 0 ? originalScale * LOCK_PULSE_SCALE : originalScale;
        shake.Insert(static_cast<float>(half) * LOCK_HALF_PULSE_SECONDS,
                     Tween::Scale(lockTransform, scale, LOCK_HALF_PULSE_SECONDS));
    }
}

void PlayLoadingAnimation(const AnyNode& loadingIcon, float speedMultiplier, float duration) {
    // Each loop goes on from where the last one ended: three loops of -200 degrees reach -600. The
    // linear ease keeps the speed even across the joins.
    Tween::Rotate(loadingIcon, speedMultiplier, duration)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(Tween::ENDLESS, LoopType::Incremental);
}

} // namespace TweenFunctions
