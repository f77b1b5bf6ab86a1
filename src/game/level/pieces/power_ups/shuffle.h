#pragma once

#include "game/level/pieces/power_ups/power_up.h"

class ParticleSystem;

/// Whirls the free bubbles up, and deals them back to the same places in rings of one colour around the finger.
class Shuffle : public PowerUp {
public:
    void Describe(Fields& fields) override;
    InventoryItemType GetPowerUpType() const override { return InventoryItemType::Shuffle; }

private:
    /// The way of one bubble: from its old place to a seat in the whirl, and on to its new place.
    struct Flight {
        Ref<Unit> bubble;
        CancellationToken inPlay;
        Vec2 from;
        Vec2 seat;
        Vec2 to;
    };

    void CastRay() override;
    void OnAnimationComplete() override;
    int PackCost() const override;

    void ShuffleBubbles(Vec2 referencePosition);
    Tween PlayShuffleAnimation();
    void StartWhirl(float seconds);
    void ShowFlights(float elapsed);

    Ref<Node> windSpinner;
    Ref<Renderer> spinnerGlow;
    Ref<ParticleSystem> colorfulParticles;

    std::vector<Flight> flights;
    Tween leaving;
};
