/*
 * Runs one typed message at a time: `Display` places the box, grows the bubble and then types the
 * text, waiting for each tween in turn. The methods share one tween and a turn counter. Whatever
 * cuts a message short goes through `StopTyping`, which advances the counter so that the waiting
 * coroutine sees that it is over.
 */
#include "game/ui/messages/dialog_box.h"

#include "engine/text/text.h"
#include "game/event_face/season.h"
#include "game/foundation/extensions/rects.h"
#include "game/foundation/extensions/tweens.h"
#include "game/ui/controls/input_handler.h"

REGISTER_TYPE(DialogBox);

namespace {

constexpr float GROW_SECONDS = 0.4f;
constexpr float LETTERS_PER_SECOND = 40;

} // namespace

void DialogBox::Describe(Fields& fields) {
    fields.Required("box", box);
    fields.Required("speechBubble", speechBubble);
    fields.Required("dialogText", dialogText);
    fields.Required("mainCharacterParent", mainCharacterParent);
    fields("tapHint", tapHint);
    fields("mainCharacterFallbackObject", mainCharacterFallbackObject);
}

Task DialogBox::Display(std::string message, AnyNode targetRect, Position position, float margin, bool) {
    StopTyping();
    const int ownTurn = turn;
    // Asked after each wait, as the box may be gone or another message begun by then.
    const auto isOver = [&] { return !IsAlive() || turn != ownTurn; };

    node->SetActive(true);
    SetTapHintActive(false);
    Initialize(InGameEvents::Season::MainCharacter());
    Align(targetRect, position, margin);
    // Keeps text left from the last message out of sight while the bubble grows.
    dialogText->SetVisibleCount(0);
    if (const Ref<InputHandler> input = InputHandler::Instance()) {
        input->EnableInputDown([this, message](Vec2) { DisplayImmediately(message); }, true, false, this);
        isListening = true;
    }

    speechBubble->SetLocalScale(0);
    animation = Tween::Scale(speechBubble, 1, GROW_SECONDS).SetEase(Ease::OutBack);
    co_await animation;
    if (!isOver()) {
        animation = Extensions::DOTextBySpeed(dialogText, message, LETTERS_PER_SECOND);
        co_await animation;
    }
    // When another message has taken over, the touch handler is already that one's and must stay
    // on.
    if (!isOver()) {
        StopListening();
    }
}

void DialogBox::StopListening() {
    // The flag drops first, so a second call does nothing, and a handler that this box did not
    // enable is left alone.
    if (std::exchange(isListening, false) && InputHandler::Instance()) {
        InputHandler::Instance()->DisableInputDown();
    }
}

void DialogBox::StopTyping() {
    // Counted before the kill, since the kill can resume a waiting `Display`, which would
    // otherwise go on to type its text.
    ++turn;
    StopListening();
    animation.Kill();
}

void DialogBox::DisplayImmediately(std::string_view message) {
    speechBubble->SetLocalScale(1);
    dialogText->SetText(message);
    dialogText->SetVisibleCount(Text::ALL_GLYPHS);
    // Last, as whoever awaits the message goes on inside this call.
    StopTyping();
}

void DialogBox::ShowTapHint() {
    SetTapHintActive(true);
}

void DialogBox::SetTapHintActive(bool isActive) {
    if (tapHint) {
        tapHint->SetActive(isActive);
    }
}

void DialogBox::Hide() {
    SetTapHintActive(false);
    speechBubble->SetLocalScale(0);
    dialogText->SetText("");
    DestroyImmediate(mainCharacterObject);
    node->SetActive(false);
    // Last here too: the code that awaited the message may display the next one, and the steps
    // above would wipe it.
    StopTyping();
}

void DialogBox::Initialize(const Prefab& character) {
    DestroyImmediate(mainCharacterObject);
    if (const Prefab& shown = character ? character : mainCharacterFallbackObject) {
        mainCharacterObject = Instantiate(shown, mainCharacterParent);
        mainCharacterObject->SetAnchoredPosition(Vec2(0));
        mainCharacterObject->SetLocalScale(1);
    }
}

void DialogBox::Align(const AnyNode& targetRect, Position position, float margin) {
    const bool isAbove = position == Position::Above;
    const Vec2 outwards(0, isAbove ? 1 : -1);
    const Vec2 edge = isAbove ? Extensions::GetTopPosition(targetRect) : Extensions::GetBottomPosition(targetRect);
    // The edge and the height are in world units, so the margin is added in a second step. For a
    // box 2 high above an edge at y 3, the position is 3 + 1 = 4; below that edge it is 2.
    box->SetPosition(edge + outwards * Extensions::GetWorldHeight(box) / 2.0f);
    box->SetAnchoredPosition(box->AnchoredPosition() + outwards * margin);
}
