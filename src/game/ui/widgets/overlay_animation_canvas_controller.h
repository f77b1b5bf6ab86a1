#pragma once

#include "engine/assets/prefab.h"

class Image;
class Text;

namespace Utilities::Text {
class CurvedTextAnimator;
}

/// The canvas over everything else, for rewards on their way, a curved heading and the wait for a payment: the prefab
/// ui/overlay_animation_canvas.
class OverlayAnimationCanvasController : public Component {
public:
    void Describe(Fields& fields) override;

    /// UI input is off exactly while the panel shows. The end of a purchase hides it.
    void SetWaitingPaymentAnimationState(bool isActive);
    /// Shows the win banner with thanks and ends when it has played; or hides it.
    Task PlayMiniGameCompleteAnimation(bool isActive);
    /// The title is the key of a phrase.
    void SetActiveHeader(bool isActive, std::string titleMessage = "");
    void SetMaskState(bool isActive);
    void Reset() { PlayMiniGameCompleteAnimation(false); }

    Ref<Node> animationParent;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Task AnimateHeader();

    Ref<Image> mask;
    Ref<Utilities::Text::CurvedTextAnimator> headerAnimator;
    Ref<Text> titleText;
    Prefab waitingPaymentPanelPrefab;
    Ref<Node> waitingPaymentPanel;
};
