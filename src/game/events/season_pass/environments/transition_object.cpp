/*
 * Runs the steps of one page turn as separate awaited tasks, which the caller strings together.
 * Photographs are drawn from the scenery's node tree into two sprites; later steps only fade,
 * scale and slide the book that carries them. The multiplier given to `Initialize` stretches every
 * tween, rest and paper turn, so it comes first. Each page has to be photographed before the step
 * that shows it. `ZoomOut` scales the parent node and `ZoomIn` brings it back to 1 before the
 * object destroys itself.
 */
#include "game/events/season_pass/environments/transition_object.h"

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "game/events/season_pass/environments/environment_system.h"
#include "game/foundation/extensions/rects.h"

REGISTER_TYPE(EnvironmentSystems::TransitionObject);

namespace EnvironmentSystems {

namespace {

constexpr float ZOOM_OUT_REST_SECONDS = 0.25f;
constexpr float ZOOM_IN_REST_SECONDS = 0.5f;
constexpr float HIDE_SHARE = 0.5f;
// Local units of the book's parent, so the distance on screen shrinks with the zoom.
constexpr float BOOK_SLIDE_X = -18.5f;
constexpr float SLIDE_OUT_OVERSHOOT = 1.35f;
constexpr float SLIDE_IN_OVERSHOOT = 1.5f;
constexpr float SLIDE_TURN_REST_SECONDS = 0.25f;
constexpr std::string_view OPEN_TRIGGER = "Open";
constexpr std::string_view OPENED_TRIGGER = "Opened";
// The animator's state has the same name as the trigger, but it is looked up for its length;
// renaming one does not rename the other.
constexpr std::string_view PAGE_TURN_STATE = "Open";

} // namespace

void TransitionObject::Describe(Fields& fields) {
    // The steps use these references without a null test, hence `Required`; the plain fields below
    // have defaults in the header.
    fields.Required("screenshotCamera", screenshotCamera);
    fields.Required("backgroundSprite", backgroundSprite);
    fields.Required("bookSprite", bookSprite);
    fields.Required("backgroundMask", backgroundMask);
    fields.Required("bookParent", bookParent);
    fields.Required("oldPageSprite", oldPageSprite);
    fields.Required("newPageSprite", newPageSprite);
    fields.Required("paperAnimator", paperAnimator);
    fields("transitionTriggered", transitionTriggered);
    fields("animationDurationMultiplier", animationDurationMultiplier);
    fields("pageShowDuration", pageShowDuration);
    fields("pageOpenDuration", pageOpenDuration);
}

void TransitionObject::Initialize(float multiplier) {
    Reset();
    animationDurationMultiplier = multiplier;
}

void TransitionObject::Reset() {
    backgroundSprite->SetAlpha(0);
    bookSprite->SetAlpha(0);
    oldPageSprite->SetAlpha(0);
}

Task TransitionObject::TakeScreenshot(bool isPrevious) {
    const Ref<TransitionObject> self = this;
    const Ref<SpriteRenderer> target = isPrevious ? oldPageSprite : newPageSprite;
    node->SetActive(true);
    screenshotCamera->SetActive(true);
    // The capture comes a frame after the call, so the scenery may be swapped only once this task
    // has finished; sooner, the old page would show the new scenery.
    co_await NextFrame(Lifetime());
    if (!self || !target) {
        co_return;
    }
    Sprite photograph = Sprite::FromPicture(ToTexture2D());
    target->SetSprite(std::move(photograph));
    // Half size at double scale: 5.76 by 10.24 units, scaled by 2, covers the full 11.52 by 20.48
    // again.
    target->SetSize(PHOTOGRAPH_SIZE / float(REDUCTION_RATIO));
    target->node->SetLocalScale(Vec2(REDUCTION_RATIO));
    screenshotCamera->SetActive(false);
}

Picture TransitionObject::ToTexture2D() const {
    const Ref<EnvironmentSystem> environments = EnvironmentSystem::Instance();
    const glm::ivec2 size = glm::ivec2(Screen::DEFAULT_SIZE) / REDUCTION_RATIO;
    if (!environments || !environments->EnvironmentsParent()) {
        return Picture(size.x, size.y);
    }
    // The view follows the node's scale: at a world scale of 0.5 it takes in 5.76 by 10.24 units.
    const Rect view = Rect::FromCenter(screenshotCamera->Position(), PHOTOGRAPH_SIZE * node->WorldScale().y);
    return Graphics::CaptureTree(*environments->EnvironmentsParent(), view, size);
}

Task TransitionObject::Display() {
    const float seconds = animationDurationMultiplier;
    // Not awaited: it runs beside the book's fade, which has the same length and ends the step.
    Tween::Fade(backgroundSprite, 1, seconds);
    oldPageSprite->SetAlpha(1);
    co_await Tween::Fade(bookSprite, 1, seconds).Await(Lifetime());
}

Task TransitionObject::ZoomOut() {
    co_await Tween::Scale(node->Parent(), GetScaleRatio(), animationDurationMultiplier).Await(Lifetime());
    co_await Delay(Milliseconds(ZOOM_OUT_REST_SECONDS), Lifetime());
}

float TransitionObject::GetScaleRatio() const {
    const float screenRatio = Screen::Aspect();
    const float halfHeight = Extensions::MenuCameraOrthographicSize();
    const Vec2 extents = backgroundSprite->Bounds().Size() / 2.0f;
    // Picks the larger of the two ratios, so neither side leaves a gap. With extents 10 by 10, a
    // half height of 5 and an aspect of 0.5, it returns 5 / 10 = 0.5; fitting the width would give
    // 0.25 and leave the height uncovered.
    if (screenRatio < extents.x / extents.y) {
        return halfHeight / extents.y;
    }
    return screenRatio * halfHeight / extents.x;
}

Task TransitionObject::PlayPaperAnimation() {
    const float seconds = pageOpenDuration * animationDurationMultiplier;
    // Fits the clip to the wanted time: a clip of 1 second over 2 seconds plays at speed 0.5. The
    // multiplier must be above zero, as it divides here.
    paperAnimator->SetSpeed(paperAnimator->LengthOf(PAGE_TURN_STATE) / seconds);
    paperAnimator->SetTrigger(OPEN_TRIGGER);
    // The wait is whole seconds of the turn: the paper has fallen flat well before a fraction would matter.
    co_await Delay(static_cast<int>(seconds) * 1000, Lifetime());
}

Task TransitionObject::PlayBookAnimation() {
    const Ref<TransitionObject> self = this;
    backgroundMask->SetActive(false);
    co_await Tween::LocalMoveX(bookParent, BOOK_SLIDE_X, animationDurationMultiplier)
        .SetEase(Ease::InBack, SLIDE_OUT_OVERSHOOT)
        .Await(Lifetime());
    if (!self) {
        co_return;
    }
    // Fired at the far end of the slide, so the paper changes while the book is away.
    paperAnimator->SetTrigger(OPENED_TRIGGER);
    co_await Delay(Milliseconds(SLIDE_TURN_REST_SECONDS), Lifetime());
    co_await Tween::LocalMoveX(bookParent, 0, animationDurationMultiplier)
        .SetEase(Ease::OutBack, SLIDE_IN_OVERSHOOT)
        .Await(Lifetime());
    backgroundMask->SetActive(true);
}

Task TransitionObject::ZoomIn() {
    const Ref<TransitionObject> self = this;
    co_await Tween::Scale(node->Parent(), 1, animationDurationMultiplier).Await(Lifetime());
    co_await Delay(Milliseconds(ZOOM_IN_REST_SECONDS), Lifetime());
    co_await Hide();
    // The object can go during the waits above, so it is tested before its node is touched.
    if (self) {
        node->SetActive(false);
        Destroy(node);
    }
}

Task TransitionObject::Hide() {
    const float seconds = animationDurationMultiplier * HIDE_SHARE;
    // The three fades run together and the step ends with the last one; at multiplier 1 they take
    // half a second.
    co_await WhenAll({Tween::Fade(backgroundSprite, 0, seconds).Await(Lifetime()),
                      Tween::Fade(bookSprite, 0, seconds).Await(Lifetime()),
                      Tween::Fade(newPageSprite, 0, seconds).Await(Lifetime())});
}

void TransitionObject::OnDestroy() {
    // The photographs are the largest pictures of the menu; they go with the book.
    oldPageSprite->SetSprite({});
    newPageSprite->SetSprite({});
}

} // namespace EnvironmentSystems
