#include "game/ui/widgets/guide_hand_controller.h"

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

REGISTER_TYPE(GuideHandController);

namespace {

constexpr float FADE_IN_SECONDS = 0.2f;
/// How far from the middle of a target towards its edge the tip rests: on it, and clear of a label in its middle.
constexpr float TIP_DEPTH = 0.8f;
/// How many shorter reaches are tried when the hand would leave the screen.
constexpr int REACH_TRIES = 4;

bool IsInView(const Rect& bounds) {
    const Rect view = Camera::View();
    return view.Contains(bounds.min) && view.Contains(bounds.max);
}

} // namespace

void GuideHandController::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Required("guideHandAnimator", guideHandAnimator);
    fields.Required("guideHandSprite", guideHandSprite);
    fields.Required("clickEffectSprite", clickEffectSprite);
    fields.Required("sortingGroup", sortingGroup);
    fields.Required("reach", reach);
}

void GuideHandController::Awake() {
    Singleton::Awake();
    if (IsInstance()) {
        home = node->Parent();
    }
}

void GuideHandController::OnDisable() {
    // The tree must not change while it is being switched off.
    Tween::DelayedCall(this, 0, [this] { ResetParent(); }).Unscaled();
}

void GuideHandController::Click(Vec2 targetPosition, int clickCount, std::string_view sortingLayer, int sortingOrder,
                                Action onCompleteCallback) {
    sortingGroup->SetSortingLayer(sortingLayer);
    sortingGroup->SetSortingOrder(sortingOrder);
    node->SetPosition(targetPosition);
    clickWithDelay.Stop();
    SetState(true);
    // Without clicks it ends at once, and its callback may have started the next routine.
    if (const Routine clicks = ClickWithDelay(clickCount, std::move(onCompleteCallback)); clicks.IsRunning()) {
        clickWithDelay = clicks;
    }
}

Routine GuideHandController::ClickWithDelay(int clickCount, Action onCompleteCallback) {
    for (int click = 0; clickCount == ENDLESS || click < clickCount; ++click) {
        guideHandAnimator->Play("Click");
        co_await DelaySeconds(guideHandAnimator->LengthOf("Click"));
    }
    Stop();
    if (onCompleteCallback) {
        onCompleteCallback();
    }
}

void GuideHandController::ReachInto(const Rect& target) {
    const Node& hand = *guideHandSprite->node;
    const Vec2 towardsPalm = hand.TransformPoint(guideHandSprite->LocalBounds().Center()) - hand.Position();
    if (towardsPalm == Vec2(0)) {
        return;
    }
    const Vec2 along = glm::normalize(towardsPalm);
    const Vec2 halfSize = target.Size() / 2.0f;
    float middleToEdge = std::numeric_limits<float>::max();
    for (const int axis : {0, 1}) {
        if (along[axis] != 0) {
            middleToEdge = std::min(middleToEdge, halfSize[axis] / std::abs(along[axis]));
        }
    }
    // Near the screen's edge the hand goes only as far as it stays in view, if need be not at all.
    for (int tries = REACH_TRIES; tries > 0; --tries) {
        const float depth = TIP_DEPTH * static_cast<float>(tries) / REACH_TRIES;
        reach->SetLocalPosition(node->InverseTransformPoint(target.Center() + along * middleToEdge * depth));
        if (IsInView(guideHandSprite->Bounds())) {
            return;
        }
    }
    reach->SetLocalPosition(Vec2(0));
}

void GuideHandController::Hold() {
    SetState(true);
    guideHandAnimator->SetTrigger("Hold");
    guideHandAnimator->ResetTrigger("Release");
}

void GuideHandController::Release() {
    guideHandAnimator->SetTrigger("Release");
}

void GuideHandController::Stop() {
    guideHandAnimator->Rebind();
    reach->SetLocalPosition(Vec2(0));
    SetState(false);
    ResetParent();
}

void GuideHandController::SetState(bool isActive) {
    guideHandAnimator->SetEnabled(isActive);
    Tween::KillTarget(guideHandSprite);
    Tween::KillTarget(clickEffectSprite);
    if (isActive) {
        guideHandAnimator->Rebind();
        Tween::Fade(guideHandSprite, 1, FADE_IN_SECONDS);
    } else {
        clickWithDelay.Stop();
        guideHandSprite->SetAlpha(0);
        clickEffectSprite->SetAlpha(0);
        SetRotation(0);
    }
}

void GuideHandController::SetRotation(float targetAngle) {
    SetMirrored(false);
    node->SetRotation(targetAngle);
}

void GuideHandController::FlipX() {
    node->SetRotation(0);
    SetMirrored(true);
}

void GuideHandController::SetMirrored(bool isMirrored) {
    const Vec2 scale = node->LocalScale();
    node->SetLocalScale({std::copysign(scale.x, isMirrored ? -1.0f : 1.0f), scale.y});
}

void GuideHandController::ResetParent() {
    if (home && node->Parent() != home) {
        node->SetParent(home);
        node->SetLocalScale(1);
    }
}
