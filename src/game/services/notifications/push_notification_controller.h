#pragma once

#include "engine/scene/component.h"
#include "engine/services/notifications.h"

namespace Notifications {

/// Receives push messages while notifications are on, and hands the device's token to those who send them. A message
/// that opens the game may open a link or refresh an event.
class PushNotificationController : public Component {
public:
    /// Waits for the remote configuration, which may forbid it.
    Task Register();
    /// Also deletes the token, here and on the server.
    Task Clear();

    /// The campaign of the last message that named one.
    std::string openGameNotification;

private:
    void SetToken(const std::string& token);
    void OnMessageReceived(const std::string& sender, const PushMessaging::Data& data);

    bool isRegistered = false;
    bool isFirstRegistrationCompleted = false;
};

} // namespace Notifications
