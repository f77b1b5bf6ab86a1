#pragma once

#include "engine/animation/tween.h"
#include "engine/render/sprite.h"
#include "engine/text/text_style.h"

class Text;

NAMED_ENUM(NotificationTemplateType, Warning, Green, Red);

struct NotificationTemplate {
    void Describe(Fields& fields);

    NotificationTemplateType type = NotificationTemplateType::Warning;
    Sprite background;
    /// The style of the count.
    std::optional<TextStyle> textColor;
};

/// A badge that pulses on a tab or a button while something waits there: the prefab ui/badge.
class NotificationObject : public Component {
public:
    void Describe(Fields& fields) override;

    bool IsActive() const;
    void SetState(bool isActive, NotificationTemplateType type = NotificationTemplateType::Warning,
                  int claimableGiftCount = 0);
    /// A count below 1 shows no number.
    void SetNotificationCountText(int count, std::optional<NotificationTemplateType> type = std::nullopt);
    void SetNotificationAsset(NotificationTemplateType type);
    const NotificationTemplate& GetTemplate(NotificationTemplateType type) const;

private:
    Ref<Image> notificationObject;
    std::vector<NotificationTemplate> templates;
    Ref<Text> notificationCountText;
    Tween sequence;
};
