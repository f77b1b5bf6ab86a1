/*
 * Lets the player link an account to save the progress, or sign out of a linked one. Open
 * subscribes to the login service and Close unsubscribes, so the panel hears of changes only
 * between the two. A tap leads to the sign-out panel, a warning or a login, depending on which
 * account is linked. A login's outcome is not returned to the tap; it arrives through
 * OnUserRelationStateChanged, which reports success and closes the panel.
 */
#include "game/social/accounts/save_progress_panel.h"

#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/transport/user_login_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/social/accounts/sign_out_panel.h"
#include "game/ui/controls/custom_toggle.h"
#include "game/ui/messages/warning_message_text.h"
#include "game/ui/panels/connection_mask.h"

REGISTER_TYPE(UI::MenuPanels::SaveProgressPanel);

namespace UI::MenuPanels {

using ZubZorphAPI::Models::UserRelationType;

namespace {

ZubZorphAPI::UserLoginService& Login() {
    return ZubZorphServices::UserLoginService();
}

/// No platform of this build offers a login of its own.
bool IsPlatformSpecificAccountLinked() {
    return false;
}

} // namespace

void SaveProgressPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("facebookLoginButton", facebookLoginButton);
    fields.Required("facebookLoginText", facebookLoginText);
    fields.Required("appleLoginButton", appleLoginButton);
    fields.Required("appleLoginButtonText", appleLoginButtonText);
    fields.Required("googleLoginButton", googleLoginButton);
    fields.Required("googleLoginButtonText", googleLoginButtonText);
    fields.Operation("ChangeFacebookLoginState", [this] { ChangeFacebookLoginState(); });
    fields.Operation("ChangeAppleLoginState", [this] { ChangeAppleLoginState(); });
}

void SaveProgressPanel::Initialize(Ref<MenuController> menuController) {
    Panel::Initialize(menuController);
    menu = menuController;
    CheckPlatformSpecificLoginButton();
    // Clears what was bound before, so that a tap closes the panel once, even after a second
    // Initialize.
    cancelButton->RemoveAllListeners();
    cancelButton->SetOnClick(this, [this] { Close(); });
}

Task SaveProgressPanel::Open(Action callback) {
    // Subscribed before the opening is awaited, so that a change during it is not missed. Each
    // Open needs a Close, which is where the subscription ends.
    Login().OnUserRelationStateChanged.Subscribe(
        this, [this](UserRelationType type, bool result) { OnUserRelationStateChanged(type, result); });
    // The link may have changed since the last opening, so the toggle and its text are set again
    // before the panel shows.
    SetLoginArea();
    co_await Panel::Open(std::move(callback));
}

void SaveProgressPanel::Close(Action callback, bool ignoreCommand) {
    Panel::Close(std::move(callback), ignoreCommand);
    Login().OnUserRelationStateChanged.Unsubscribe(this);
}

void SaveProgressPanel::SetLoginArea() {
    CheckFacebookLoginState();
}

// Hides the Apple and Google buttons without a condition, which leaves Facebook as the login on
// offer.
void SaveProgressPanel::CheckPlatformSpecificLoginButton() {
    appleLoginButton->node->SetActive(false);
    googleLoginButton->node->SetActive(false);
}

void SaveProgressPanel::CheckFacebookLoginState() {
    if (Login().IsFacebookLinked()) {
        // Set without notice, so that showing the state does not count as a tap and start a login
        // or a sign-out.
        facebookLoginButton->SetIsOnWithoutNotify(true);
        facebookLoginText->SetText(Phrases::Get("SaveProgress/Disconnect"));
    } else {
        // With no platform account linked this is !false, so the toggle is on here too, and only
        // the text tells the two states apart.
        facebookLoginButton->SetIsOnWithoutNotify(!IsPlatformSpecificAccountLinked());
        facebookLoginText->SetText(Phrases::Get("SaveProgress/SignIn/Facebook"));
    }
}

// Starts a login unless one is already running. The parameter is a plain function pointer, so the
// lambdas passed in cannot capture anything.
void SaveProgressPanel::StartLogin(Task (*login)()) {
    if (Login().IsWaiting()) {
        QZDebugger::LogStyled({.color = QZDebugger::MAGENTA}, "Hali hazırda süren bir giriş süreci devam ediyor.");
        return;
    }
    // Raised before the login starts, so that an answer given during the call finds the mask
    // already up.
    GameManager::Instance()->gameUIController->connectionMask->SetState(true);
    // The task is not awaited; the panel learns the result from the login service's signal.
    login();
}

void SaveProgressPanel::ChangeFacebookLoginState() {
    // A linked account is checked first, since a tap then means signing out; a login starts only
    // when no account is linked.
    if (Login().IsFacebookLinked()) {
        ShowSignOutPanel(UserRelationType::Facebook);
    } else if (IsPlatformSpecificAccountLinked()) {
        WarningMessageText::Warning(Phrases::Get("SaveProgress/SignOut/AppleDescription"));
    } else {
        StartLogin([] { return ZubZorphServices::Instance()->FacebookLoginWithReadPermissions(); });
    }
}

void SaveProgressPanel::ChangeAppleLoginState() {
    if (Login().IsAppleLinked()) {
        ShowSignOutPanel(UserRelationType::Apple);
    } else if (Login().IsFacebookLinked()) {
        WarningMessageText::Warning(Phrases::Get("SaveProgress/SignOut/FacebookDescription"));
    } else {
        StartLogin([] { return ZubZorphServices::Instance()->AppleLogin(); });
    }
}

void SaveProgressPanel::ShowSignOutPanel(UserRelationType type) {
    // Falls back to the game manager's menu when Initialize was given none; with neither, the tap
    // does nothing.
    const Ref<MenuController> owner = menu ? menu : GameManager::Instance()->menuController;
    if (!owner) {
        return;
    }
    const Ref<Panel> panel = owner->menuUIController->SignPutPanel();
    CommandManager::PushCommandInSubFlow(Commands::PanelCommand::Create(panel,
                                                                        [panel, type] {
                                                                            // The callback runs after this method has handed the
                                                                            // command over, so the panel is checked again before
                                                                            // it is told which account to sign out of.
                                                                            if (panel) {
                                                                                panel.As<SignOutPanel>()->Initialize(
                                                                                    type);
                                                                            }
                                                                            return Task();
                                                                        }),
                                         true, true);
}

void SaveProgressPanel::OnUserRelationStateChanged(UserRelationType relationType, bool result) {
    // A Facebook record stored unlinked is raised as true as well: only a link that holds is a success.
    const bool isLinked = relationType == UserRelationType::Facebook ? Login().IsFacebookLinked() : true;
    if (!result || !isLinked) {
        return;
    }
    WarningMessageText::Warning(Phrases::Get("SaveProgress/SignIn/Successful"));
    // Closing also ends the subscription, so one opening reports success once.
    Close();
}

} // namespace UI::MenuPanels
