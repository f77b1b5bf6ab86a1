#pragma once

#include "engine/animation/tween.h"
#include "engine/text/text_style.h"
#include "engine/ui/button.h"
#include "game/foundation/audio/sound_effect_type.h"

class Text;

/// An image of a button that has another sprite while the button is disabled.
struct ToggleImage {
    void Describe(Fields& fields);
    void Set(bool isActive) const;

    Ref<Image> image;
    Sprite activeSprite;
    Sprite passiveSprite;
};

/// The game's button. It squeezes under the finger, clicks with a sound, may bounce while idle and restyles itself when
/// disabled. While one is held, all others ignore the finger.
class CustomButton : public Button {
public:
    void Describe(Fields& fields) override;

    /// What bounces and squeezes: by default the own node.
    Ref<Node> TargetGraphic() const { return targetGraphic ? targetGraphic : node; }
    /// The main label; empty for a button without one.
    Ref<Text> Label() const { return text; }
    /// Makes this the only listener of `onClick`.
    void SetOnClick(Object* owner, Action action);

    /// These resume and pause the idle bounce.
    void Play();
    void Pause();
    void StartBounceAnimation();
    void DisableBounceTween() { bounceTween.Pause(); }
    /// Without the punch, a tap does not squeeze the button.
    void SetDisableClickPunch(bool value) { disableClickPunch = value; }

    /// Shows the enabled or the disabled look.
    void CheckUI(bool isInteractable);
    void SetTextColor(bool isInteractable);
    void SetOutlineColor(bool isInteractable);
    void SetVertexGradientState(bool isInteractable);
    void SetToggleImages(bool isInteractable);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

    /// Whether the game's buttons would take a touch now: none is held, no restart waits for the touch, and one finger
    /// is down at most.
    static bool TakeTouches();

    bool bounce = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnStateChanged(SelectionState state) override;

    bool changeTextColor = false;
    bool changeOutlineColor = false;

private:
    static bool AcceptsTouch();
    std::vector<Ref<Text>> Labels() const;
    void BounceAnimation();
    void PrepareSqueeze();
    void Squeeze();
    void Unsqueeze();

    Ref<Node> targetGraphic;
    /// In place of the usual click.
    std::optional<SoundEffectType> sound;
    bool disableClickPunch = false;
    /// Squeezes about the centre, wherever the pivot is.
    bool dynamicPivotPos = false;
    /// With `changeOutlineColor` the labels swap between these styles; without styles, the outline alone changes.
    std::optional<TextStyle> normalTextMaterial;
    std::optional<TextStyle> disabledTextMaterial;
    Color normalTextColor;
    Color disabledTextColor;
    Color disabledOutlineColor;
    Ref<Text> text;
    std::vector<Ref<Text>> innerTexts;
    std::vector<ToggleImage> toggleImages;

    std::optional<Vec2> cachedPivotPosition;
    /// The main label's own outline, while the disabled one shows.
    std::optional<Color> normalOutlineColor;
    bool paused = false;
    /// The resting scale, from the first enabling on.
    std::optional<Vec2> firstScale;
    Tween bounceTween;
};

namespace Extensions {

/// Grows an interactable button in, and keeps it from being pressed for a moment.
Task DoScaleCustomButton(Ref<CustomButton> customButton);

} // namespace Extensions
