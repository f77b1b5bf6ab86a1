#pragma once

#include "engine/animation/tween.h"
#include "engine/scene/binding.h"

/// A looping movement that an asset gives to a piece of scenery.
class DecorTween : public Component {
public:
    void Describe(Fields& fields) override;

    void SetTweenAnimation();
    /// One that never started starts. One that was killed stays so.
    void TogglePause();
    void Kill();
    /// Plays again from the start, after the delay.
    void Restart();

    float delay = 0;

protected:
    explicit DecorTween(LoopType loopType) : loopType(loopType) {}

    void Start() override;
    /// The tweens, without their loops, delay and id.
    virtual std::vector<Tween> MakeTweens() = 0;

    float duration = 5;
    Ease ease = Ease::Linear;

private:
    std::string id = "0";
    bool playOnStart = true;
    LoopType loopType;
    int loopCount = Tween::ENDLESS;
    std::vector<Tween> tweens;
};

/// Travels through points of the world, and back to where it stood.
class TweenCustomPath : public DecorTween {
public:
    TweenCustomPath() : DecorTween(LoopType::Restart) {}

    void Describe(Fields& fields) override;

    /// The points that the last path ran through, fitted to the camera's width when asked.
    const std::vector<Vec2>& WayPoints() const { return wayPoints; }

private:
    std::vector<Tween> MakeTweens() override;

    PathType pathType = PathType::Linear;
    /// Keeps the points within the camera's width.
    bool fitScene = true;
    std::vector<Vec2> wayPoints;
};

/// Rolls the shape on its node to a point of the world while it fades, like a wave on a beach.
class TweenCustomWave : public DecorTween {
public:
    TweenCustomWave() : DecorTween(LoopType::Yoyo) {}

    void Describe(Fields& fields) override;

private:
    std::vector<Tween> MakeTweens() override;

    Vec2 targetPosition;
};

/// Gives movements one random delay each time that it is enabled.
class TweenDelayModifier : public Component {
public:
    void Describe(Fields& fields) override;

    void SetDelay();
    void RestartWithRandomDelay();

protected:
    void OnEnable() override { SetDelay(); }

private:
    float min = 0;
    float max = 0;
    std::vector<Ref<DecorTween>> tweenAnimations;
};

/// Pauses the movements on and below its node while it is disabled.
class TweenItemManager : public Component {
public:
    void Describe(Fields& fields) override;

    void KillAllTweens();
    /// Looks for the movements again when they are next needed.
    void RefreshAnimations() { animations.reset(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    const std::vector<Ref<DecorTween>>& Animations();
    void TogglePauses();

    Binding onEnableEvent;
    Binding onDisableEvent;
    std::optional<std::vector<Ref<DecorTween>>> animations;
};
