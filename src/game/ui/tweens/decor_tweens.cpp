/*
 * Runs the looping movements of scenery. The base class asks its subclass for bare tweens, gives
 * them their loops, delay and id, and keeps them for pausing, killing and restarting. One helper
 * hands a common random delay to several movements, and another toggles all those below a node as
 * it is disabled and enabled.
 */
#include "game/ui/tweens/decor_tweens.h"

#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

REGISTER_TYPE(TweenCustomPath);
REGISTER_TYPE(TweenCustomWave);
REGISTER_TYPE(TweenDelayModifier);
REGISTER_TYPE(TweenItemManager);

namespace {

constexpr float WAVE_START_ALPHA = 0.85f;
constexpr float WAVE_END_ALPHA = 0.15f;

} // namespace

void DecorTween::Describe(Fields& fields) {
    fields("id", id);
    fields("playOnStart", playOnStart);
    fields("duration", duration);
    fields("ease", ease);
    fields("loopType", loopType);
    fields("loopCount", loopCount);
    fields("delay", delay);
}

void DecorTween::Start() {
    // If something else has already started the movement, making it again would throw that run
    // away.
    if (playOnStart && tweens.empty()) {
        SetTweenAnimation();
    }
}

void DecorTween::SetTweenAnimation() {
    // Tweens from an earlier call would otherwise go on moving the node beside the new ones.
    Kill();
    tweens = MakeTweens();
    for (const Tween& tween : tweens) {
        // Without auto-kill, a movement with a limited number of loops can still be restarted
        // after its end.
        tween.SetLoops(loopCount, loopType).SetDelay(delay).SetId(id).SetAutoKill(false);
    }
}

void DecorTween::TogglePause() {
    if (tweens.empty()) {
        SetTweenAnimation();
    } else {
        std::ranges::for_each(tweens, &Tween::TogglePause);
    }
}

void DecorTween::Kill() {
    // The killed tweens stay in the list, so TogglePause does not take the movement for one that
    // never started. SetTweenAnimation is what replaces them.
    for (const Tween& tween : tweens) {
        tween.Kill();
    }
}

void DecorTween::Restart() {
    for (const Tween& tween : tweens) {
        // The delay is given again, since TweenDelayModifier may have changed it after the tweens
        // were made.
        tween.SetDelay(delay).Restart();
    }
}

void TweenCustomPath::Describe(Fields& fields) {
    DecorTween::Describe(fields);
    fields("pathType", pathType);
    fields("fitScene", fitScene);
    fields("wayPoints", wayPoints);
}

std::vector<Tween> TweenCustomPath::MakeTweens() {
    if (fitScene) {
        const float halfWidth = Camera::View().Width() / 2;
        for (Vec2& point : wayPoints) {
            // Changes the stored points, and counts from a view centred on x = 0: with a width of
            // 10, a point at 7 moves to 5.
            point.x = Clamp(point.x, -halfWidth, halfWidth);
        }
    }
    // The path ends where the object stands; a path made again ends where it stands then, after that point.
    wayPoints.push_back(node->Position());
    return {Tween::Path(node, wayPoints, duration, pathType).SetEase(ease)};
}

void TweenCustomWave::Describe(Fields& fields) {
    DecorTween::Describe(fields);
    fields("targetPosition", targetPosition);
}

std::vector<Tween> TweenCustomWave::MakeTweens() {
    // Only the move takes the chosen ease. Both tweens share the duration and the loop settings,
    // so fade and move turn back together.
    return {Tween::Fade(node->Get<Renderer>(), WAVE_END_ALPHA, duration).From(WAVE_START_ALPHA),
            Tween::Move(node, targetPosition, duration).SetEase(ease)};
}

void TweenDelayModifier::Describe(Fields& fields) {
    fields("min", min);
    fields("max", max);
    fields.Required("tweenAnimations", tweenAnimations);
    fields.Operation("RestartWithRandomDelay", [this] { RestartWithRandomDelay(); });
}

void TweenDelayModifier::SetDelay() {
    // Drawn once for all, so the movements keep in step. Setting it does not touch running tweens;
    // it counts from their next start or restart.
    const float delay = Random::Range(min, max);
    for (const Ref<DecorTween>& animation : tweenAnimations) {
        animation->delay = delay;
    }
}

void TweenDelayModifier::RestartWithRandomDelay() {
    SetDelay();
    for (const Ref<DecorTween>& animation : tweenAnimations) {
        animation->Restart();
    }
}

void TweenItemManager::Describe(Fields& fields) {
    fields("onEnableEvent", onEnableEvent);
    fields("onDisableEvent", onDisableEvent);
}

const std::vector<Ref<DecorTween>>& TweenItemManager::Animations() {
    if (!animations) {
        animations = node->GetAllInChildren<DecorTween>(true);
    }
    // Entries can become null after the search, and the callers use each one without a test.
    std::erase(*animations, nullptr);
    return *animations;
}

void TweenItemManager::TogglePauses() {
    for (const Ref<DecorTween>& animation : Animations()) {
        animation->TogglePause();
    }
}

void TweenItemManager::OnEnable() {
    // The first time, the movements start by themselves.
    if (animations) {
        TogglePauses();
    }
    onEnableEvent();
}

void TweenItemManager::OnDisable() {
    // A toggle knows no direction: this pauses a running movement, and the next enabling sets it
    // going again.
    TogglePauses();
    onDisableEvent();
}

void TweenItemManager::KillAllTweens() {
    for (const Ref<DecorTween>& animation : Animations()) {
        animation->Kill();
    }
}
