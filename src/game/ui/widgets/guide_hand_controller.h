#pragma once

#include "game/foundation/singleton.h"

class Animator;
class SortingGroup;
class SpriteRenderer;

/// The pointing hand of the tutorials, in the world.
class GuideHandController : public Singleton<GuideHandController> {
public:
    static constexpr int ENDLESS = -1;

    void Describe(Fields& fields) override;

    /// Taps at a world position, then hides and calls back. Stopped from outside, it never calls back.
    void Click(Vec2 targetPosition, int clickCount = ENDLESS, std::string_view sortingLayer = "UI",
               int sortingOrder = 1000, Action onCompleteCallback = {});
    /// Rests the finger just inside the rectangle's edge on the side the hand comes from, pointing at the tap, so that
    /// the hand lies beside what the rectangle shows rather than over it. The tap stays where `Click` put it; call
    /// this after it, as `Stop` undoes it.
    void ReachInto(const Rect& target);
    void Hold();
    void Release();
    /// Hides the hand and takes it back from whatever it was attached to.
    void Stop();
    void SetState(bool isActive);
    /// Where it is tapping, if it is.
    std::optional<Vec2> PointedPosition() const {
        return clickWithDelay.IsRunning() ? std::optional(node->Position()) : std::nullopt;
    }

    /// Each of these two undoes the other.
    void SetRotation(float targetAngle);
    void FlipX();
    /// Moves the hand back under the node where it woke.
    void ResetParent();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    Routine ClickWithDelay(int clickCount, Action onCompleteCallback);
    void SetMirrored(bool isMirrored);

    Ref<Animator> guideHandAnimator;
    Ref<SpriteRenderer> guideHandSprite;
    Ref<SpriteRenderer> clickEffectSprite;
    Ref<SortingGroup> sortingGroup;
    /// Holds the hand and moves it off the tap, as `ReachInto` wants.
    Ref<Node> reach;
    Ref<Node> home;
    Routine clickWithDelay;
};
