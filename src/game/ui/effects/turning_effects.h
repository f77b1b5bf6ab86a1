#pragma once

#include "engine/animation/curve.h"
#include "engine/scene/component.h"

/// Turns its node clockwise for as long as it is enabled.
class TurningShineEffect : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// So many degrees in so many seconds.
    float speed = 360;
    float duration = 10;
};

/// Gives the animator on its node a random speed, so that coins turn out of step.
class TurningCoinAnimator : public Component {
protected:
    void OnEnable() override;
};

/// Makes the hand of a clock jump a quarter turn every second.
class TimerAnimation : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Tick();

    Ref<Node> tick;
    Curve curve;
};
