/*
 * Turns touches into the button's squeeze, sound and lock, and state changes into its look. A
 * press claims the shared last touched button, which shuts out other presses until the release or
 * disabling gives it back; a click is accepted only after that. The idle bounce and the squeeze
 * both scale the target graphic, so a squeeze kills the bounce, and the end of the release asks
 * for it again. Both work from firstScale, which the first OnEnable records.
 */
#include "game/ui/controls/custom_button.h"

#include "engine/assets/scene_loader.h"
#include "engine/services/haptics.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/extensions/rects.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/ui/controls/game_ui_event_system.h"

REGISTER_TYPE(CustomButton);

namespace {

constexpr float BOUNCE_SCALE = 1.05f;
constexpr float BOUNCE_SECONDS = 0.5f;
constexpr float SQUEEZE_DEPTH = 0.075f;
constexpr float SQUEEZE_SECONDS = 0.1f;

/// Towards zero, also for a mirrored button.
float Squeezed(float scale) {
    // A scale of 1 becomes 0.925, and a mirrored -1 becomes -0.925.
    return scale > 0 ? scale - SQUEEZE_DEPTH : scale + SQUEEZE_DEPTH;
}

} // namespace

void ToggleImage::Describe(Fields& fields) {
    fields("image", image);
    fields("activeSprite", activeSprite);
    fields("passiveSprite", passiveSprite);
}

void ToggleImage::Set(bool isActive) const {
    if (image) {
        image->SetSprite(isActive ? activeSprite : passiveSprite);
    }
}

void CustomButton::Describe(Fields& fields) {
    Button::Describe(fields);
    fields("targetGraphic", targetGraphic);
    fields("bounce", bounce);
    fields("sound", sound);
    fields("disableClickPunch", disableClickPunch);
    fields("changeTextColor", changeTextColor);
    fields("changeOutlineColor", changeOutlineColor);
    fields("dynamicPivotPos", dynamicPivotPos);
    fields("normalTextMaterial", normalTextMaterial);
    fields("disabledTextMaterial", disabledTextMaterial);
    fields("normalTextColor", normalTextColor);
    fields("disabledTextColor", disabledTextColor);
    fields("disabledOutlineColor", disabledOutlineColor);
    fields("text", text);
    fields("innerTexts", innerTexts);
    fields("toggleImages", toggleImages);
}

void CustomButton::SetOnClick(Object* owner, Action action) {
    // Clearing comes first, so an empty action leaves the button without a listener.
    RemoveAllListeners();
    if (action) {
        onClick.Subscribe(owner, std::move(action));
    }
}

void CustomButton::OnEnable() {
    Button::OnEnable();
    // Taken only once, since a later enabling may find the node in the middle of a tween. A node
    // that starts at zero scale counts as 1, or the button would rest invisible.
    if (!firstScale) {
        const Vec2 scale = TargetGraphic()->LocalScale();
        firstScale = scale == Vec2(0) ? Vec2(1) : scale;
    }
    BounceAnimation();
}

void CustomButton::OnDisable() {
    Button::OnDisable();
    DisableBounceTween();
    // A hidden button never hears its release, and would keep every other one locked.
    if (GameUIEventSystem::LastTouchedButton() == this) {
        GameUIEventSystem::ReleaseLastTouchedButton();
    }
}

void CustomButton::OnDestroy() {
    Tween::KillTarget(TargetGraphic());
}

void CustomButton::Play() {
    paused = false;
    BounceAnimation();
}

void CustomButton::Pause() {
    // The flag matters beyond this tween: enabling the button or ending a squeeze also asks for
    // the bounce, and is refused until Play clears it.
    paused = true;
    bounceTween.Pause();
}

void CustomButton::StartBounceAnimation() {
    bounce = true;
    BounceAnimation();
}

void CustomButton::BounceAnimation() {
    if (!bounce || paused || !Interactable() || !IsActiveAndEnabled() || !firstScale) {
        return;
    }
    if (bounceTween) {
        bounceTween.Play();
        return;
    }
    // A new bounce starts at rest and swings up to 1.05 times that scale and back, half a second
    // each way.
    TargetGraphic()->SetLocalScale(*firstScale);
    bounceTween = Tween::Scale(TargetGraphic(), *firstScale * BOUNCE_SCALE, BOUNCE_SECONDS)
                      .SetLoops(Tween::ENDLESS, LoopType::Yoyo)
                      .Unscaled();
}

namespace {

/// A restart waits for the player's next touch, and takes it.
bool RestartWaitsForTouch() {
    const auto services = ZubZorphServices::Instance();
    return services && services->readyToRestartGame && SceneLoader::ActiveName() != "LoadingScene";
}

} // namespace

bool CustomButton::TakeTouches() {
    // The same conditions as in AcceptsTouch, but this only asks and leaves the restart flag set.
    return !GameUIEventSystem::LastTouchedButton() && !RestartWaitsForTouch() && GameUIEventSystem::IsSingleTouch();
}

bool CustomButton::AcceptsTouch() {
    // Checked before the restart, so a touch beside a held button does not use up the restart
    // flag.
    if (GameUIEventSystem::LastTouchedButton()) {
        return false;
    }
    if (RestartWaitsForTouch()) {
        // The flag is spent on this touch: it is refused, and the next one can get through.
        ZubZorphServices::Instance()->readyToRestartGame = false;
        return false;
    }
    return GameUIEventSystem::IsSingleTouch();
}

void CustomButton::OnPointerDown(const PointerEvent& event) {
    if (!AcceptsTouch()) {
        return;
    }
    if (IsInteractable()) {
        GameUIEventSystem::SetLastTouchedButton(this);
        if (!disableClickPunch) {
            Squeeze();
        }
    }
    Button::OnPointerDown(event);
}

void CustomButton::OnPointerUp(const PointerEvent& event) {
    // A button that stops being interactable while held still has to grow back and give up its
    // claim, so holding it is enough here.
    const bool isHeld = GameUIEventSystem::LastTouchedButton() == this;
    if ((isHeld || IsInteractable()) && !disableClickPunch) {
        Unsqueeze();
    }
    Button::OnPointerUp(event);
    // Only the holder clears the claim; the release of an ignored finger must not unlock the
    // others.
    if (isHeld) {
        GameUIEventSystem::SetLastTouchedButton(nullptr);
    }
}

void CustomButton::OnPointerClick(const PointerEvent& event) {
    // This relies on OnPointerUp having run: while the button holds the claim, its own click would
    // be refused too.
    if (!AcceptsTouch()) {
        return;
    }
    if (IsInteractable()) {
        Service<Haptics>().Impact(HapticImpact::Light);
        PlaySound(sound.value_or(SoundEffectType::ButtonClick));
    }
    Button::OnPointerClick(event);
}

void CustomButton::PrepareSqueeze() {
    // The pivot is remembered once, before the first squeeze centres it; read later, it could be
    // the centre itself.
    if (dynamicPivotPos && !cachedPivotPosition) {
        cachedPivotPosition = TargetGraphic()->Pivot();
    }
    Tween::KillTarget(TargetGraphic());
}

void CustomButton::Squeeze() {
    PrepareSqueeze();
    const Ref<Node> target = TargetGraphic();
    if (dynamicPivotPos) {
        Extensions::SetPivot(target, Vec2(0.5f));
    }
    // Start and goal both derive from the resting scale, so quick repeated taps do not add up.
    const Vec2 rest = firstScale.value_or(Vec2(1));
    target->SetLocalScale(rest);
    Tween::Scale(target, Vec2(Squeezed(rest.x), Squeezed(rest.y)), SQUEEZE_SECONDS).Unscaled();
}

void CustomButton::Unsqueeze() {
    PrepareSqueeze();
    Tween::Scale(TargetGraphic(), firstScale.value_or(Vec2(1)), SQUEEZE_SECONDS).Unscaled().OnComplete(this, [this] {
        // The pivot returns only at full size, so that the growth is about the centre as well.
        if (cachedPivotPosition) {
            Extensions::SetPivot(TargetGraphic(), *cachedPivotPosition);
        }
        BounceAnimation();
    });
}

void CustomButton::OnStateChanged(SelectionState state) {
    Button::OnStateChanged(state);
    CheckUI(state != SelectionState::Disabled);
}

void CustomButton::CheckUI(bool isInteractable) {
    if (changeTextColor) {
        SetTextColor(isInteractable);
    }
    if (changeOutlineColor) {
        // The outline goes first, because it may change the style whose name the gradient is then
        // looked up by.
        SetOutlineColor(isInteractable);
        SetVertexGradientState(isInteractable);
    }
    SetToggleImages(isInteractable);
}

std::vector<Ref<Text>> CustomButton::Labels() const {
    std::vector<Ref<Text>> labels;
    // Without a main label the inner texts are left out too.
    if (text) {
        labels.push_back(text);
        std::ranges::copy_if(innerTexts, std::back_inserter(labels), [](const auto& label) { return bool(label); });
    }
    return labels;
}

void CustomButton::SetTextColor(bool isInteractable) {
    for (const Ref<Text>& label : Labels()) {
        label->SetColor(isInteractable ? normalTextColor : disabledTextColor);
    }
}

void CustomButton::SetOutlineColor(bool isInteractable) {
    // A style for the new state replaces the labels' whole style, and the outline swap below is
    // skipped.
    if (const std::optional<TextStyle>& style = isInteractable ? normalTextMaterial : disabledTextMaterial) {
        for (const Ref<Text>& label : Labels()) {
            label->SetStyle(*style);
        }
        return;
    }
    // An empty normalOutlineColor means that the normal outline shows. A repeated call for the
    // same state returns here; otherwise a second disabling would save the disabled outline as the
    // normal one.
    const bool showsNormal = !normalOutlineColor;
    if (!text || isInteractable == showsNormal) {
        return;
    }
    // Has to be read before the next line overwrites the field. On disabling the field is empty,
    // which gives the disabled colour; on enabling it gives the saved one, and the inner labels
    // take it too.
    const Color outline = normalOutlineColor.value_or(disabledOutlineColor);
    normalOutlineColor = isInteractable ? std::nullopt : std::optional(text->Style().outlineColor);
    for (const Ref<Text>& label : Labels()) {
        label->SetOutlineColor(outline);
    }
}

void CustomButton::SetVertexGradientState(bool isInteractable) {
    for (const Ref<Text>& label : Labels()) {
        label->SetGradient(isInteractable ? TextStyle::Named(label->Style().name).gradient : std::nullopt);
    }
}

void CustomButton::SetToggleImages(bool isInteractable) {
    for (const ToggleImage& toggleImage : toggleImages) {
        toggleImage.Set(isInteractable);
    }
}

namespace Extensions {

namespace {

constexpr float BUTTON_GROW_SECONDS = 0.5f;
constexpr int BUTTON_LOCK_MILLISECONDS = 1250;

} // namespace

Task DoScaleCustomButton(Ref<CustomButton> customButton) {
    if (!customButton || !customButton->Interactable()) {
        co_return;
    }
    customButton->SetEnabled(false);
    customButton->node->SetLocalScale(0);
    // The growth takes 0.5 s but the lock 1.25 s, so the button stands at full size for 0.75 s
    // before it reacts.
    Tween::Scale(customButton, 1, BUTTON_GROW_SECONDS).SetEase(Ease::OutBack);
    co_await Delay(BUTTON_LOCK_MILLISECONDS);
    // Checked again, as the button may be gone after the wait.
    if (customButton) {
        customButton->SetEnabled(true);
    }
}

} // namespace Extensions
