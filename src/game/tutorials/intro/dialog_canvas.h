#pragma once

#include "engine/animation/tween.h"
#include "engine/core/cancellation.h"
#include "engine/core/task.h"
#include "engine/scene/binding.h"
#include "engine/scene/component.h"

class Canvas;
class CanvasGroup;
class CustomButton;
class Image;
class Text;

/// One screen of a dialog: how it fades in and how long it stays, and what it calls once shown and when left.
struct DialogScreen {
    void Describe(Fields& fields);

    float fadeInDuration = 0.5f;
    float displayDuration = 0;
    bool autoContinue = false;
    Ref<CanvasGroup> canvasGroup;
    /// Called when the screen has faded in.
    Binding action;
    /// Called when the screen is left; its handlers hand their animations over through `AddCloseAction`.
    Binding closeAction;
};

/// Shows its screens one after another: each fades in, stays, and moves on by itself or at the continue button, which
/// a wait of five seconds presses if the player does not. The skip button ends the dialog early.
class DialogCanvas : public Component {
public:
    static constexpr float TIME_TO_FORCE_CONTINUE = 5;

    void Describe(Fields& fields) override;

    void Initialize();
    void Continue();
    /// With the input off, which the caller turns on again.
    void Skip();
    /// Fades the whole dialog out; then it is complete.
    void CloseDialogCanvas();
    void SetSkipButtonState(bool isActive, Action skipCallback = {});
    /// The marker pops in before the button takes taps.
    void SetContinueButtonState(bool isActive);
    void ResetContinueButtonPosition();
    void TriggerCancellationToken();
    /// Continuing waits for it.
    void AddCloseAction(Task task) { closeActions.push_back(std::move(task)); }
    Ref<CustomButton> ContinueButton() const { return continueButton; }
    int DialogIndex() const { return dialogIndex; }

    bool isCompleted = false;

private:
    Task ShowScreen(int index);
    Task ContinueAsync();
    Task SkipAsync();
    Task ForceContinue();

    Ref<Canvas> canvas;
    Ref<CanvasGroup> canvasGroup;
    std::vector<DialogScreen> dialogScreens;
    Ref<CustomButton> continueButton;
    Ref<Node> triangleButton;
    Ref<CustomButton> skipButton;
    std::optional<CancellationSource> cancellationTokenSource;
    int dialogIndex = 0;
    bool isReadyToCancelTask = false;
    Vec2 cachedContinueButtonPosition{0};
    Vec2 cachedContinueButtonSize{0};
    std::vector<Task> closeActions;
};

/// A screen's character, who says its lines in a speech bubble, typing each out.
class SpeechBubbleAnimation : public Component {
public:
    void Describe(Fields& fields) override;

    void Animate();
    /// The continue button, smaller, sits in the corner of the bubble.
    void SetContinueButtonPosition();

protected:
    void Awake() override;

private:
    Task Present();
    Task TypeLines();
    Task SkipTyping();

    Ref<DialogCanvas> dialogCanvas;
    std::vector<std::string> dialogKeys;
    Ref<CanvasGroup> character;
    Ref<Node> speechBubbleTransform;
    Ref<Text> messageText;
    Ref<Node> continueButton;
    Tween typing;
    bool isSkipped = false;
};

/// Markers that pop up, one after another, over the items that the page will build.
class HighlightEnvironmentItems : public Component {
public:
    void Describe(Fields& fields) override;

    void Animate();
    void CloseAction();

protected:
    void Start() override;

private:
    Task PopIndicators();

    Ref<DialogCanvas> dialogCanvas;
    std::vector<Ref<Node>> indicators;
    Ref<Image> background;
};

/// The dialog's last move: down to the menu's framing, and back to the scale of a standard screen.
class CloseDialogCanvas : public Component {
public:
    void Describe(Fields& fields) override;

    void CloseAction();

protected:
    void Start() override;

private:
    Ref<DialogCanvas> dialogCanvas;
    bool fixScale = false;
    float marginY = 0;
};
