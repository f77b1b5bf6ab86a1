#pragma once

#include "engine/animation/tween.h"
#include "engine/render/sprite_renderer.h"

/// The paint in a spinner: two tiled layers that scroll against each other, and the propeller that stirs them.
class PaintSpinnerAnimator : public Component {
public:
    void Describe(Fields& fields) override;

    /// Starts it at rest.
    void Initialize(Color waterColor);
    /// Active, the waves are short and quick and the propeller turns.
    void SetAnimationState(bool isActive);
    void Reset();

protected:
    void OnDisable() override { Reset(); }

private:
    void SetPropellerAnimation();
    void SetWaterAnimation();
    void SetPatternSizes(Vec2 patternSize);
    void SetTimeScale(float target, float duration);
    void CalmWater();
    Vec2 TargetSize() const;

    Ref<SpriteRenderer> waterSpriteFront;
    Ref<SpriteRenderer> waterSpriteBack;
    Ref<Node> propeller;

    /// Measured once, at the first use.
    std::optional<Vec2> originalSize;
    float tweenTimeScale = 0;
    Tween timeScaleTween;
    Tween waveTween;
    Tween propellerTween;
};
