#pragma once

#include "game/ui/panels/panel.h"

class UserAvatarImage;

namespace InGameEvents {
class ZudOriv;
}

/// Presents an avatar that the player has just won, to wear at once or later.
class AvatarClaimPanel : public Panel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    bool Displayable() override;
    Task Open(Action callback = {}) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;

    void SetAvatarImage(int avatarID);

private:
    bool IsMastersLeagueTutorialActive();
    void ChangeButtonOnClick();
    void LaterButtonOnClick();

    Ref<UserAvatarImage> userAvatarImage;
    /// Whether the UI input was on when the panel opened; it is left as it was found.
    bool cachedUIEventSystem = true;
};
