#pragma once

#include "engine/render/picture.h"
#include "engine/scene/component.h"

class Animator;
class SpriteRenderer;

namespace EnvironmentSystems {

/// Turns the home page's scenery like the page of a book. It photographs the page before and after the change, shows
/// the photographs in a book drawn over the scenery, steps back until the book fills the screen, turns the paper (the
/// next page of a season) or slides the book away and back (a new season), steps in again and goes. One lives for one
/// turn: the environment system makes it, and `ZoomIn` destroys it.
class TransitionObject : public Component {
public:
    static constexpr int REDUCTION_RATIO = 2;
    /// A full 9:16 menu screen at the default camera size.
    static constexpr Vec2 PHOTOGRAPH_SIZE{11.52f, 20.48f};

    void Describe(Fields& fields) override;

    /// Clears the book, then takes the length in seconds of every step.
    void Initialize(float animationDurationMultiplier);
    /// The background, the book and the old page turn transparent; the new page stays as it is.
    void Reset();
    /// Photographs the scenery into the old page, or into the new one.
    Task TakeScreenshot(bool isPrevious);
    /// What the photographing point sees of the scenery, at half the screen's resolution.
    Picture ToTexture2D() const;
    /// Brings the book in over the scenery, the old page on it.
    Task Display();
    /// Steps back until the book's background covers the screen.
    Task ZoomOut();
    /// How far `ZoomOut` steps back on this screen.
    float GetScaleRatio() const;
    /// Turns the old page over the new one.
    Task PlayPaperAnimation();
    /// Slides the book out and back with the new season's page.
    Task PlayBookAnimation();
    /// Steps in again, fades the book out and destroys the transition.
    Task ZoomIn();
    Task Hide();

protected:
    void OnDestroy() override;

private:
    /// A rest of so many seconds at multiplier 1, in whole milliseconds.
    int Milliseconds(float seconds) const { return static_cast<int>(animationDurationMultiplier * seconds * 1000); }

    /// Where the photographs are taken from; shown only while one is.
    Ref<Node> screenshotCamera;
    Ref<SpriteRenderer> backgroundSprite;
    Ref<SpriteRenderer> bookSprite;
    Ref<Node> backgroundMask;
    Ref<Node> bookParent;
    Ref<SpriteRenderer> oldPageSprite;
    Ref<SpriteRenderer> newPageSprite;
    Ref<Animator> paperAnimator;
    bool transitionTriggered = false;
    float animationDurationMultiplier = 1;
    float pageShowDuration = 1;
    /// The paper's turn, in steps of the multiplier.
    float pageOpenDuration = 2;
};

} // namespace EnvironmentSystems
