#pragma once

#include "game/level/pieces/blocks/paint/trigger_color_unit.h"

class Animator;
class PaintSpinnerAnimator;
class Text;

/// A tank that fills with each hit and paints when it is full, until it has painted the number of bubbles that it
/// shows.
class PaintSpinner : public TriggerColorUnit {
public:
    void Describe(Fields& fields) override;
    UnitIdentity GetUnitIdentity() const override { return {unitType, targetColor, 1}; }
    void Reset() override;
    void Initialize(const std::shared_ptr<GameUnit>& unit) override;
    /// The related template is its paint, and the custom data its number.
    void OnPlaced(const std::vector<std::shared_ptr<GameUnit>>& related, const std::string& customData) override;
    void SetSortingLayer(std::string_view layerName) override {}

    int PaintCount() const override { return std::min(paintCount, targetBubbleCount); }
    /// The hits until it is spent.
    int Durability() const override;
    int DurabilityMargin() const override;
    bool IsTargetable() const override;
    void SetChecked(bool checked, PopResource resource) override;

    /// It never waits.
    void Trigger(float delaySeconds, PopResource resource) override;
    void Pop(bool isParticlesNeeded, PopResource resource) override;
    void PlayPopParticle() override;
    void PlayPopSound() override {}

    /// The bubbles that paintings on their way have spoken for.
    int WaitingBubbleCount() const;

    /// The hits until the next painting.
    int lives = 0;
    /// The bubbles still to paint.
    int targetBubbleCount = 0;

private:
    void SetTargetBubbleCount(int count);
    void SetLives(int value);

    Ref<Animator> spinnerAnimator;
    Ref<PaintSpinnerAnimator> paintAnimator;
    Ref<Text> targetBubbleCountText;
    Ref<SpriteRenderer> waterTopSprite;
    Ref<SpriteRenderer> waterBottomSprite;

    int defaultLives = 1;
    /// What each painting on its way has spoken for, oldest first.
    std::vector<int> waitingPaintings;
};
