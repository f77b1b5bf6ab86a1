/*
 * Switches a badge on or off, dresses it from a list of templates and keeps it pulsing while it is
 * on. `SetState` does all of this and restarts the pulse, while the setters for the count and the
 * look leave the pulse alone.
 */
#include "game/ui/notifications/notification_object.h"

#include "engine/core/fields.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"

REGISTER_TYPE(NotificationObject);

namespace {

constexpr float PULSE_SCALE = 1.2f;
constexpr float PULSE_SECONDS = 0.2f;
// Even, so that the swings end where they began: 1 to 1.2 and back, twice. An odd number would
// leave the badge large through the pause.
constexpr int PULSE_SWINGS = 4;
constexpr float PULSE_PAUSE_SECONDS = 1;
/// Tweens with this id play on through a change of scene.
constexpr const char* LASTING_TWEEN_ID = "0";

} // namespace

void NotificationTemplate::Describe(Fields& fields) {
    fields("type", type);
    fields("background", background);
    fields("textColor", textColor);
}

void NotificationObject::Describe(Fields& fields) {
    fields.Required("notificationObject", notificationObject);
    fields.Required("templates", templates);
    fields("notificationCountText", notificationCountText);
}

bool NotificationObject::IsActive() const {
    // This is the badge's own switch, so it can be true under a hidden parent.
    return notificationObject->node->IsActiveSelf();
}

void NotificationObject::SetState(bool isActive, NotificationTemplateType type, int claimableGiftCount) {
    const Ref<Node> badge = notificationObject->node;
    badge->SetActive(isActive);
    // Runs for a badge being switched off too, so the type needs a template even then, or
    // `GetTemplate` throws.
    SetNotificationCountText(claimableGiftCount, type);
    sequence.Kill();
    // The killed pulse may have stopped in mid-swing, and the next one must start from 1.
    badge->SetLocalScale(1);
    if (isActive) {
        sequence = Tween::Sequence(this)
                       .AppendInterval(PULSE_PAUSE_SECONDS)
                       .Append(Tween::Scale(badge, PULSE_SCALE, PULSE_SECONDS).SetLoops(PULSE_SWINGS, LoopType::Yoyo))
                       .SetLoops(Tween::ENDLESS)
                       .SetId(LASTING_TWEEN_ID);
    }
}

void NotificationObject::SetNotificationCountText(int count, std::optional<NotificationTemplateType> type) {
    if (notificationCountText) {
        notificationCountText->SetText(count >= 1 ? std::to_string(count) : "");
    }
    if (type) {
        SetNotificationAsset(*type);
    }
}

void NotificationObject::SetNotificationAsset(NotificationTemplateType type) {
    const NotificationTemplate& look = GetTemplate(type);
    notificationObject->SetSprite(look.background);
    // A template without a style leaves the count in the one it had.
    if (look.textColor && notificationCountText) {
        notificationCountText->SetStyle(*look.textColor);
    }
}

// The first match wins. The reference points into `templates`, so it holds only until that list
// changes.
const NotificationTemplate& NotificationObject::GetTemplate(NotificationTemplateType type) const {
    const auto found = std::ranges::find(templates, type, &NotificationTemplate::type);
    if (found == templates.end()) {
        throw std::logic_error("The badge has no template " + EnumName(type));
    }
    return *found;
}
