/*
 * Plays a row of dialog screens that fade in one after another, along with the speech bubble,
 * markers and closing moves that go with them. ShowScreen fades a screen in, runs its action and
 * then moves on by itself or starts a timeout. Continue runs the screen's close action, waits for
 * the tasks gathered in closeActions and then shows the next screen. After the last screen, or on
 * a skip, the whole canvas fades out and isCompleted is set at the end of that fade. The
 * animations work through the dialog: they show its continue button when the text is done, and
 * hand it the closing tweens it must wait for.
 */
#include "game/tutorials/intro/dialog_canvas.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/core/fields.h"
#include "engine/render/camera.h"
#include "engine/text/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/foundation/extensions/rects.h"
#include "game/foundation/extensions/tweens.h"
#include "game/foundation/signals.h"
#include "game/services/analytics/event_logger.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/controls/input_handler.h"

#include <cmath>

REGISTER_TYPE(DialogCanvas);
REGISTER_TYPE(SpeechBubbleAnimation);
REGISTER_TYPE(HighlightEnvironmentItems);
REGISTER_TYPE(CloseDialogCanvas);

namespace {

constexpr float CLOSE_FADE_SECONDS = 1;
constexpr float BUTTON_POP_SECONDS = 0.5f;
constexpr float SKIP_BUTTON_DELAY_SECONDS = 5;
constexpr float CHARACTER_FADE_SECONDS = 0.5f;
constexpr int CHARACTER_DELAY_MS = 250;
constexpr float BUBBLE_POP_SECONDS = 0.5f;
constexpr int SKIP_LISTENER_DELAY_MS = 100;
constexpr int LINE_GAP_MS = 100;
constexpr float LETTERS_PER_SECOND = 30;
constexpr float SPEECH_CONTINUE_SHARE = 0.8f;
constexpr Vec2 SPEECH_CONTINUE_POSITION{477.6f, 116.3f};
constexpr int INDICATOR_DELAY_MS = 250;
constexpr float INDICATOR_POP_SECONDS = 0.5f;
constexpr float HIGHLIGHT_GROWTH = 1.35f;
constexpr float CLOSE_MOVE_SECONDS = 1;
constexpr float STANDARD_HALF_HEIGHT = 10.24f;

int Milliseconds(float seconds) {
    // Rounding keeps a product that lands just under a whole number from losing a millisecond, as
    // a plain cast would.
    return static_cast<int>(std::nearbyint(seconds * 1000));
}

bool IsApproximately(float a, float b) {
    // The tolerance is a millionth of the larger value: 1 and 1.0000005 count as equal, 1 and
    // 1.00001 don't. The tiny floor matters when both are 0, since a difference of 0 isn't less
    // than a tolerance of 0.
    const float tolerance = std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::min());
    return std::abs(a - b) < tolerance;
}

} // namespace

void DialogScreen::Describe(Fields& fields) {
    fields("fadeInDuration", fadeInDuration);
    fields("displayDuration", displayDuration);
    fields("autoContinue", autoContinue);
    fields.Required("canvasGroup", canvasGroup);
    fields("action", action);
    fields("closeAction", closeAction);
}

// The dialog.

void DialogCanvas::Describe(Fields& fields) {
    fields.Required("canvas", canvas);
    fields.Required("canvasGroup", canvasGroup);
    fields.Required("dialogScreens", dialogScreens);
    fields.Required("continueButton", continueButton);
    fields.Required("triangleButton", triangleButton);
    fields.Required("skipButton", skipButton);
    fields.Operation("Continue", [this] { Continue(); });
}

void DialogCanvas::Initialize() {
    // The speech bubble shrinks and moves this button, so its first position and size are kept for
    // ResetContinueButtonPosition.
    cachedContinueButtonPosition = continueButton->node->AnchoredPosition();
    cachedContinueButtonSize = continueButton->node->Size();
    isCompleted = false;
    canvas->SetCamera(Camera::Main());
    if (dialogIndex < std::ssize(dialogScreens)) {
        dialogScreens[dialogIndex].canvasGroup->SetAlpha(1);
    }
    CommonSignals::SetInputState(true);
    SetContinueButtonState(false);
    ShowScreen(0);
}

Task DialogCanvas::ShowScreen(int index) {
    if (index >= std::ssize(dialogScreens)) {
        co_return;
    }
    // This reference is held across the waits below, so dialogScreens must not be resized while a
    // screen is playing.
    const DialogScreen& screen = dialogScreens[index];
    screen.canvasGroup->node->SetActive(true);
    co_await Tween::Fade(screen.canvasGroup, 1, screen.fadeInDuration).Await(Lifetime());
    if (screen.action) {
        screen.action();
    }
    // The previous screen goes once the new one has fully faded in, so no gap shows between them.
    // The index passed in must equal dialogIndex here, because the test uses one and the access
    // the other.
    if (dialogIndex > 0) {
        dialogScreens[index - 1].canvasGroup->node->SetActive(false);
    }
    co_await Delay(Milliseconds(screen.displayDuration), Lifetime());
    if (screen.autoContinue) {
        Continue();
    } else {
        co_await ForceContinue();
    }
}

Task DialogCanvas::ForceContinue() {
    // The source is linked to the component's lifetime, so the timeout ends with the component as
    // well as through TriggerCancellationToken.
    cancellationTokenSource = CancellationSource::LinkedTo({Lifetime()});
    isReadyToCancelTask = true;
    const CancellationToken token = cancellationTokenSource->Token();
    co_await Delay(Milliseconds(TIME_TO_FORCE_CONTINUE), token);
    Continue();
}

void DialogCanvas::Continue() {
    // ContinueAsync uses dialogIndex without checking it, so a call after the last screen has to
    // stop here.
    if (dialogIndex >= std::ssize(dialogScreens)) {
        return;
    }
    ContinueAsync();
}

Task DialogCanvas::ContinueAsync() {
    // The pending timeout is cancelled first, so that it can't also advance the dialog while the
    // closing animations run.
    TriggerCancellationToken();
    SetContinueButtonState(false);
    ResetContinueButtonPosition();
    const int leaving = dialogIndex;
    // The close action has to run before the list is taken below, because it is what adds this
    // screen's closing tweens to it.
    if (dialogScreens[leaving].closeAction) {
        dialogScreens[leaving].closeAction();
    }
    // Taking the list leaves it empty, so a second call, or the next screen, waits for its own
    // tweens and not for these again.
    const std::vector<Task> closing = std::exchange(closeActions, {});
    co_await WhenAll(closing);
    // A second tap during the close animations has moved on already.
    if (dialogIndex != leaving) {
        co_return;
    }
    // With two taps on screen 2, both calls remember 2. The first to get here makes it 3; the
    // other then finds 3 instead of 2 and stops above.
    ++dialogIndex;
    if (dialogIndex < std::ssize(dialogScreens)) {
        ShowScreen(dialogIndex);
        co_return;
    }
    CloseDialogCanvas();
    EventLogger::LogDialogSceneCompleted();
}

void DialogCanvas::Skip() {
    SkipAsync();
}

Task DialogCanvas::SkipAsync() {
    CommonSignals::SetInputState(false);
    CloseDialogCanvas();
    // ForceContinue raises this flag when it has made its token source. A skip during the fade-in
    // or the display time therefore waits for the timeout to exist; cancelling sooner would find
    // nothing, and the timeout would start afterwards.
    co_await WaitUntil([this] { return isReadyToCancelTask; }, Lifetime());
    TriggerCancellationToken();
    EventLogger::LogDialogSceneSkipped();
}

void DialogCanvas::CloseDialogCanvas() {
    SetSkipButtonState(false);
    Tween::KillTarget(canvasGroup);
    // isCompleted turns true when the fade ends, not when closing begins, so whoever reads it sees
    // a canvas that is already invisible.
    Tween::Fade(canvasGroup, 0, CLOSE_FADE_SECONDS).OnComplete(this, [this] { isCompleted = true; });
}

void DialogCanvas::SetSkipButtonState(bool isActive, Action skipCallback) {
    // The pop-in waits 5 seconds before it starts. Without this, one still pending would bring the
    // button back after it was hidden.
    Tween::KillTarget(skipButton->node);
    if (!isActive) {
        skipButton->node->SetLocalScale(Vec2(0));
        return;
    }
    // Clearing the listeners keeps a repeated call from running the callbacks of earlier ones too.
    skipButton->RemoveAllListeners();
    if (skipCallback) {
        skipButton->onClick.Subscribe(this, std::move(skipCallback));
    }
    Tween::Scale(skipButton->node, 1, BUTTON_POP_SECONDS).SetEase(Ease::OutBack).SetDelay(SKIP_BUTTON_DELAY_SECONDS);
}

void DialogCanvas::SetContinueButtonState(bool isActive) {
    // A pop still running would make the button interactable at its end, even after this call had
    // hidden it. Hiding works at once, while showing allows taps only when the pop is over.
    Tween::KillTarget(triangleButton);
    if (!isActive) {
        continueButton->SetInteractable(false);
        triangleButton->SetLocalScale(Vec2(0));
        return;
    }
    const Ref<CustomButton> button = continueButton;
    Tween::Scale(triangleButton, 1, BUTTON_POP_SECONDS).SetEase(Ease::OutBack).OnComplete(this, [button] {
        if (button) {
            button->SetInteractable(true);
        }
    });
}

void DialogCanvas::ResetContinueButtonPosition() {
    continueButton->node->SetSize(cachedContinueButtonSize);
    continueButton->node->SetAnchoredPosition(cachedContinueButtonPosition);
}

void DialogCanvas::TriggerCancellationToken() {
    if (cancellationTokenSource) {
        cancellationTokenSource->Cancel();
        cancellationTokenSource.reset();
    }
    // The flag is lowered even without a source, so that it can't stay up from an earlier screen.
    isReadyToCancelTask = false;
}

// The speech bubble.

void SpeechBubbleAnimation::Describe(Fields& fields) {
    fields.Required("dialogCanvas", dialogCanvas);
    fields.Required("dialogKeys", dialogKeys);
    fields.Required("character", character);
    fields.Required("speechBubbleTransform", speechBubbleTransform);
    fields.Required("messageText", messageText);
    fields.Required("continueButton", continueButton);
    fields.Operation("Animate", [this] { Animate(); });
}

void SpeechBubbleAnimation::SetContinueButtonPosition() {
    // This scales the present size, so the button must be reset between two uses: a width of 100
    // becomes 80, and a second time without a reset 64. ContinueAsync resets it whenever a screen
    // is left.
    continueButton->SetSize(continueButton->Size() * SPEECH_CONTINUE_SHARE);
    continueButton->SetAnchoredPosition(SPEECH_CONTINUE_POSITION);
}

void SpeechBubbleAnimation::Awake() {
    // The screen fades in with its character and bubble still hidden: they come in once it has.
    character->SetAlpha(0);
    speechBubbleTransform->SetLocalScale(Vec2(0));
}

void SpeechBubbleAnimation::Animate() {
    SetContinueButtonPosition();
    messageText->SetText("");
    isSkipped = false;
    messageText->SetVisibleCount(0);
    // A touch from now on shows the words at once, also while Zub and the bubble are still coming in.
    Spawn([self = Ref<SpeechBubbleAnimation>(this)]() -> Task {
        // The listener is armed by a task of its own, so Present starts without waiting for it. A
        // touch within the first 100 ms doesn't count as a skip.
        co_await Delay(SKIP_LISTENER_DELAY_MS, self->Lifetime());
        InputHandler::Instance()->EnableInputDown(
            [self](Vec2) {
                if (self) {
                    self->SkipTyping();
                }
            },
            true, false, self);
    });
    Present();
}

Task SpeechBubbleAnimation::Present() {
    // Hidden again here, although Awake did it already, so that Animate can be run more than once.
    character->SetAlpha(0);
    speechBubbleTransform->SetLocalScale(Vec2(0));
    co_await Delay(CHARACTER_DELAY_MS, Lifetime());
    // The flag is read again after each wait, because a touch may come during either. One during
    // the delay leaves out the fade, and the line after it sets the full alpha for that path.
    if (!isSkipped) {
        co_await Tween::Fade(character, 1, CHARACTER_FADE_SECONDS).From(0).Await(Lifetime());
    }
    character->SetAlpha(1);
    // The words begin as the bubble pops, which never stands empty.
    if (isSkipped) {
        speechBubbleTransform->SetLocalScale(Vec2(1));
    } else {
        Tween::Scale(speechBubbleTransform, 1, BUBBLE_POP_SECONDS).From(0).SetEase(Ease::OutBack);
    }
    co_await TypeLines();
}

Task SpeechBubbleAnimation::TypeLines() {
    for (size_t index = 0; index < dialogKeys.size(); ++index) {
        // The length of the text sets the time: at 30 letters per second, a line of 60 letters
        // takes 2 seconds. The tween is kept in a member so that SkipTyping can complete it.
        typing = ::Extensions::DOTextBySpeed(messageText, Phrases::Get(dialogKeys[index]), LETTERS_PER_SECOND);
        // A touch before the first line began asked for that line whole.
        if (index == 0 && isSkipped) {
            typing.Kill(true);
        }
        co_await typing.Await(Lifetime(), OnCancel::Complete);
        co_await Delay(LINE_GAP_MS, Lifetime());
    }
    // After a skip, SkipTyping shows the button itself, so this branch is for text that ran to its
    // end. The listener goes first, so that a tap meant for the button isn't taken as a skip.
    if (!isSkipped) {
        InputHandler::Instance()->DisableInputDown();
        dialogCanvas->SetContinueButtonState(true);
    }
}

Task SpeechBubbleAnimation::SkipTyping() {
    // The flag goes up before the tweens are completed, since their end lets Present go on, and it
    // reads the flag to choose the short way.
    isSkipped = true;
    Tween::KillTarget(character, true);
    Tween::KillTarget(speechBubbleTransform, true);
    typing.Kill(true);
    co_await Delay(LINE_GAP_MS, Lifetime());
    dialogCanvas->SetContinueButtonState(true);
}

// The items' markers.

void HighlightEnvironmentItems::Describe(Fields& fields) {
    fields.Required("dialogCanvas", dialogCanvas);
    fields.Required("indicators", indicators);
    fields("background", background);
    fields.Operation("Animate", [this] { Animate(); });
    fields.Operation("CloseAction", [this] { CloseAction(); });
}

void HighlightEnvironmentItems::Start() {
    // This divides the present scale, so it must run once per object. With a multiplier of 1.25, a
    // scale of 1 becomes 0.8.
    node->SetLocalScale(node->LocalScale() / ::Extensions::MenuCameraOrthographicSizeMultiplier());
}

void HighlightEnvironmentItems::Animate() {
    PopIndicators();
}

Task HighlightEnvironmentItems::PopIndicators() {
    co_await Delay(INDICATOR_DELAY_MS, Lifetime());
    for (const Ref<Node>& indicator : indicators) {
        // The marker's own scale is read before the tween sets it to 0, and serves as the end
        // value.
        const Vec2 scale = indicator->LocalScale();
        indicator->SetActive(true);
        // Waiting inside the loop makes the markers pop one after another. Three of them take 0.25
        // + 3 × 0.5 + 0.25 = 2 seconds with the delays around them.
        co_await Tween::Scale(indicator, scale, INDICATOR_POP_SECONDS)
            .From(Vec2(0))
            .SetEase(Ease::OutBack)
            .Await(Lifetime());
    }
    co_await Delay(INDICATOR_DELAY_MS, Lifetime());
}

void HighlightEnvironmentItems::CloseAction() {
    const Ref<Image> shade = background;
    // The tween goes to the dialog so that ContinueAsync waits for it before the next screen. It
    // grows from the present scale: 0.8 ends at 0.8 × 1.35 = 1.08. The background is optional,
    // hence the check at its end.
    dialogCanvas->AddCloseAction(Tween::Scale(node, node->LocalScale() * HIGHLIGHT_GROWTH, CLOSE_MOVE_SECONDS)
                                     .SetEase(Ease::Linear)
                                     .OnComplete(this,
                                                 [shade] {
                                                     if (shade) {
                                                         shade->SetEnabled(false);
                                                     }
                                                 })
                                     .Await(Lifetime()));
}

// The closing move.

void CloseDialogCanvas::Describe(Fields& fields) {
    fields.Required("dialogCanvas", dialogCanvas);
    fields("fixScale", fixScale);
    fields.Operation("CloseAction", [this] { CloseAction(); });
}

void CloseDialogCanvas::Start() {
    // How far the menu camera's half-height goes beyond the standard one: 12.24 gives a margin of
    // 2, the standard 10.24 gives 0, and a smaller one a negative margin.
    marginY = ::Extensions::MenuCameraOrthographicSize() - STANDARD_HALF_HEIGHT;
}

void CloseDialogCanvas::CloseAction() {
    // A node already at the margin isn't moved. The move is relative, so from y = 0 a margin of 2
    // ends at 2, and another call then finds nothing to do.
    if (!IsApproximately(node->Position().y, marginY)) {
        dialogCanvas->AddCloseAction(Tween::MoveY(node, marginY, CLOSE_MOVE_SECONDS).SetRelative().Await(Lifetime()));
    }
    const float standardScale = 1 / ::Extensions::MenuCameraOrthographicSizeMultiplier();
    // Only x is compared, which stands for both axes, as the tween sets them to one value. With a
    // multiplier of 1.25 that value is 0.8. The tween runs alongside the move, and the dialog
    // waits for both.
    if (fixScale && !IsApproximately(node->LocalScale().x, standardScale)) {
        dialogCanvas->AddCloseAction(Tween::Scale(node, standardScale, CLOSE_MOVE_SECONDS).Await(Lifetime()));
    }
}
