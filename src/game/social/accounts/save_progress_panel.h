#pragma once

#include "game/server/transport/models/account_models.h"
#include "game/ui/panels/panel.h"

class CustomToggle;
class Text;

namespace UI::MenuPanels {

/// The settings' page of saved progress: one toggle per outside login, on while it is linked. A tap links it, or asks
/// before signing out of it.
class SaveProgressPanel : public Panel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    Task Open(Action callback = {}) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;

    void ChangeFacebookLoginState();
    void ChangeAppleLoginState();
    void SetLoginArea();
    void CheckPlatformSpecificLoginButton();
    void CheckPlatformSpecificLoginState() {}
    void ShowSignOutPanel(ZubZorphAPI::Models::UserRelationType type);
    void OnUserRelationStateChanged(ZubZorphAPI::Models::UserRelationType relationType, bool result);

private:
    void CheckFacebookLoginState();
    /// Starts a login unless one is running.
    void StartLogin(Task (*login)());

    Ref<MenuController> menu;
    Ref<CustomToggle> facebookLoginButton;
    Ref<Text> facebookLoginText;
    Ref<CustomToggle> appleLoginButton;
    Ref<Text> appleLoginButtonText;
    Ref<CustomToggle> googleLoginButton;
    Ref<Text> googleLoginButtonText;
};

} // namespace UI::MenuPanels
