#pragma once

#include "engine/scene/component.h"

class CustomButton;
class NotificationAnimation;
class UserAvatarImage;

/// The player's avatar on the home page. It opens the profile once the player is far enough, and a dot invites the
/// player to open it the first time.
class AvatarIndicator : public Component {
public:
    /// The last submitted level from which the dot shows.
    static constexpr int REQUIRED_LEVEL = 22;
    /// The last submitted level from which the profile opens.
    static constexpr int PROFILE_LEVEL = 8;

    void Describe(Fields& fields) override;

    /// Also after the avatar service changed the selection.
    void SetAvatarImage();
    void SetNotificationState(bool isActive);

protected:
    void Start() override;

private:
    void CheckNotificationState();

    Ref<UserAvatarImage> userAvatarImage;
    Ref<CustomButton> avatarButton;
    Ref<NotificationAnimation> notificationAnimation;
};
