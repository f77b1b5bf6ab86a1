/*
 * Pops up one line at a time from any of three signals, which it hears only while enabled. They
 * all end in the longer `ShowMessage`, which restarts one shared sequence, so a new message
 * replaces the one on screen instead of queueing. The label's first position and the backing's
 * first alpha are remembered before any animation changes them, and the backing makes the same
 * moves as the label.
 */
#include "game/ui/messages/warning_message_text.h"

#include "engine/core/fields.h"
#include "engine/core/strings.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"

REGISTER_TYPE(WarningMessageText);

namespace {

constexpr int SHORT_MESSAGE_LENGTH = 20;
constexpr float SHORT_MESSAGE_SECONDS = 1.5f;
constexpr int LETTERS_PER_SECOND = 10;
constexpr int LONGEST_SECONDS = 4;
constexpr float GROW_SECONDS = 0.3f;
/// In world units.
constexpr float RISE = 1;
constexpr float FADE_SHARE = 0.33f;
/// Around the line, in canvas units.
constexpr Vec2 BACKING_PADDING{90, 50};

// The division drops part seconds: 29 letters give 2 seconds, 35 give 3, and 40 or more stay at 4.
float SecondsToRead(const std::string& message) {
    const int length = Strings::Length(message);
    return length < SHORT_MESSAGE_LENGTH ? SHORT_MESSAGE_SECONDS
                                         : static_cast<float>(std::min(length / LETTERS_PER_SECOND, LONGEST_SECONDS));
}

} // namespace

void WarningMessageText::Describe(Fields& fields) {
    fields.Required("messageText", messageText);
    fields("backing", backing);
}

void WarningMessageText::OnEnable() {
    Warning.Subscribe(this, [this](const std::string& message) { ShowMessage(message); });
    WarningWithPositionAndDuration.Subscribe(this, [this](const std::string& message, Vec2 position, float seconds) {
        ShowMessage(message, position, seconds);
    });
    WarningOver.Subscribe(this, [this](const std::string& message, Vec2 point) {
        // The label is placed by its local position, so the world point is first turned into the
        // space of its parent.
        ShowMessage(message, messageText->node->Parent()->InverseTransformPoint(point), SecondsToRead(message));
    });
}

void WarningMessageText::OnDisable() {
    Warning.Unsubscribe(this);
    WarningWithPositionAndDuration.Unsubscribe(this);
    WarningOver.Unsubscribe(this);
}

void WarningMessageText::ShowMessage(const std::string& message) {
    // Before the first message nothing is remembered yet, so the label's present position serves,
    // and the call stores that same value.
    ShowMessage(message, messageTextCachedPosition.value_or(messageText->node->LocalPosition()),
                SecondsToRead(message));
}

void WarningMessageText::ShowMessage(const std::string& message, Vec2 position, float duration) {
    const Ref<Node> label = messageText->node;
    // Taken once, before the label first moves. Later its position is wherever the last message
    // had floated to.
    if (!messageTextCachedPosition) {
        messageTextCachedPosition = label->LocalPosition();
    }
    // Must come before the new look is set, as the kill handler makes the label transparent and
    // would undo the alpha.
    sequence.Kill();
    messageText->SetText(message);
    messageText->SetAlpha(1);
    label->SetLocalPosition(position);
    label->SetLocalScale(0);

    // The fade ends together with the rise: for 3 seconds it starts at 2.01 and lasts 0.99.
    sequence = Tween::Sequence(this)
                   .Insert(0, Tween::Scale(label, 1, GROW_SECONDS).SetEase(Ease::OutBack))
                   .Insert(0, Tween::MoveY(label, RISE, duration).SetRelative().SetEase(Ease::InQuad))
                   .Insert((1 - FADE_SHARE) * duration,
                           Tween::Fade(messageText, 0, FADE_SHARE * duration).SetEase(Ease::InQuad));
    if (backing) {
        // Taken before the first fade, which would leave a lower alpha to read.
        if (!backingAlpha) {
            backingAlpha = backing->GetColor().a;
        }
        const Ref<Node> plate = backing->node;
        const Vec2 room = label->Size();
        const Vec2 line = messageText->PreferredSize(room.x);
        // The text's size is capped at the label's own: a line of 300 by 40 in a label of 500 by
        // 100 gets a plate of 390 by 90.
        plate->SetSize(Vec2(std::min(line.x, room.x), std::min(line.y, room.y)) + BACKING_PADDING);
        plate->SetLocalPosition(position);
        plate->SetLocalScale(0);
        backing->SetAlpha(*backingAlpha);
        sequence.Insert(0, Tween::Scale(plate, 1, GROW_SECONDS).SetEase(Ease::OutBack))
            .Insert(0, Tween::MoveY(plate, RISE, duration).SetRelative().SetEase(Ease::InQuad))
            .Insert((1 - FADE_SHARE) * duration, Tween::Fade(backing, 0, FADE_SHARE * duration).SetEase(Ease::InQuad));
    }
    sequence.OnKill([this] {
        messageText->node->SetLocalScale(0);
        messageText->SetAlpha(0);
        if (backing) {
            backing->node->SetLocalScale(0);
        }
    });
}
