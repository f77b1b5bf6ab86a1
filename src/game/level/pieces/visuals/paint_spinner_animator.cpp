/*
 * Animates the paint with three tweens: an endless scroll of the two water layers, an endless turn
 * of the propeller, and a ramp that sets the time scale of both. Switching between active and calm
 * leaves a running scroll alone and changes just its speed and the stretch of the sprites.
 * Initialize has to come first, since the loops are computed from the size it measures.
 */
#include "game/level/pieces/visuals/paint_spinner_animator.h"

#include "engine/core/fields.h"

namespace {

constexpr char TWEEN_ID[] = "PaintSpinner";
constexpr Color BACK_LIGHTENING{0.3f, 0.3f, 0.3f, 0};
constexpr float WAVES_PER_LOOP = 3;
constexpr float CALM_STRETCH = 4;
/// At this speed of the water the propeller stands.
constexpr float CALM_TIME_SCALE = 0.1f;
constexpr float PROPELLER_STEP_DEGREES = -70;
constexpr float PROPELLER_STEP_SECONDS = 0.1f;
constexpr float STIR_SECONDS = 0.5f;
constexpr float SETTLE_SECONDS = 1;

Tween Steady(const Tween& tween) {
    return tween.SetEase(Ease::Linear).SetId(TWEEN_ID);
}

} // namespace

REGISTER_TYPE(PaintSpinnerAnimator);

void PaintSpinnerAnimator::Describe(Fields& fields) {
    fields.Required("waterSpriteFront", waterSpriteFront);
    fields.Required("waterSpriteBack", waterSpriteBack);
    fields.Required("propeller", propeller);
}

void PaintSpinnerAnimator::Initialize(Color waterColor) {
    // The scroll changes the sprite's size, so measuring again later could take a widened size for
    // the original.
    if (!originalSize) {
        originalSize = waterSpriteFront->Size();
    }
    waterSpriteFront->SetColor(waterColor);
    // The back layer is made opaque whatever the alpha of the water colour.
    waterSpriteBack->SetColor((waterColor + BACK_LIGHTENING).WithAlpha(1));
    CalmWater();
    SetPropellerAnimation();
    SetWaterAnimation();
    tweenTimeScale = 0;
    SetTimeScale(CALM_TIME_SCALE, 0);
}

void PaintSpinnerAnimator::SetAnimationState(bool isActive) {
    // Reset kills the loops, so they are made anew here; loops that still play are kept, or the
    // pattern would jump.
    if (isActive && !waveTween.IsPlaying()) {
        SetPropellerAnimation();
        SetWaterAnimation();
    }
    const float seconds = isActive ? STIR_SECONDS : SETTLE_SECONDS;
    for (const Ref<SpriteRenderer>& water : {waterSpriteFront, waterSpriteBack}) {
        Tween::KillTarget(water->node);
        Steady(Tween::ScaleX(water, isActive ? 1 : CALM_STRETCH, seconds));
    }
    SetTimeScale(isActive ? 1 : CALM_TIME_SCALE, seconds);
}

void PaintSpinnerAnimator::Reset() {
    // Disabling can come before the first Initialize, when there is no size to restore yet.
    if (originalSize) {
        CalmWater();
    }
    timeScaleTween.Kill();
    waveTween.Kill();
    propellerTween.Kill();
}

void PaintSpinnerAnimator::CalmWater() {
    for (const Ref<SpriteRenderer>& water : {waterSpriteFront, waterSpriteBack}) {
        Tween::KillTarget(water->node);
        water->SetSize(*originalSize);
        water->node->SetLocalScale({CALM_STRETCH, 1});
    }
}

Vec2 PaintSpinnerAnimator::TargetSize() const {
    return originalSize.value() * Vec2(WAVES_PER_LOOP, 1);
}

void PaintSpinnerAnimator::SetPropellerAnimation() {
    propellerTween.Kill();
    // Each loop adds its step to where the last one ended, so the propeller turns on instead of
    // snapping back.
    propellerTween = Steady(Tween::LocalRotate(propeller, PROPELLER_STEP_DEGREES, PROPELLER_STEP_SECONDS))
                         .SetRelative()
                         .SetLoops(Tween::ENDLESS, LoopType::Incremental);
}

void PaintSpinnerAnimator::SetWaterAnimation() {
    waveTween.Kill();
    const auto scroll = [this](Vec2 size) { SetPatternSizes(size); };
    waveTween = Steady(Tween::Value(this, originalSize.value(), TargetSize(), 1, scroll)).SetLoops(Tween::ENDLESS);
}

void PaintSpinnerAnimator::SetPatternSizes(Vec2 patternSize) {
    waterSpriteFront->SetSize(patternSize);
    // The two widths add up to a constant, so the back shrinks as the front grows. With an
    // original width of 2 the target is 6, and a front of 3 gives a back of 5.
    waterSpriteBack->SetSize({TargetSize().x + originalSize->x - patternSize.x, waterSpriteBack->Size().y});
}

void PaintSpinnerAnimator::SetTimeScale(float target, float duration) {
    timeScaleTween.Kill();
    // Starting from the last applied scale lets an interrupted ramp go on without a jump in speed.
    timeScaleTween = Steady(Tween::Value(this, tweenTimeScale, target, duration, [this](float scale) {
        tweenTimeScale = scale;
        waveTween.SetTimeScale(scale);
        // At the calm scale of 0.1 this is 0 and the propeller stands; at 1 it is 0.9, about 630
        // degrees a second.
        propellerTween.SetTimeScale(std::max(scale - CALM_TIME_SCALE, 0.0f));
    }));
}
