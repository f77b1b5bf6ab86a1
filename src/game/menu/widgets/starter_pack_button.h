#pragma once

#include "engine/scene/component.h"

class NotificationObject;
class Text;

/// The home page's button for the starter pack, with its countdown. It hides for good once the pack is bought.
class StarterPackButton : public Component {
public:
    void Describe(Fields& fields) override;

    void Activate();
    void DeactivateNotificationIcon();

protected:
    void Start() override;

private:
    void CheckButtonState(const std::string& productId, bool succeeded);

    Ref<Text> timerText;
    Ref<NotificationObject> notificationObj;
};
