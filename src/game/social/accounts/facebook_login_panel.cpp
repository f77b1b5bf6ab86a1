/*
 * Invites the player to link a Facebook account and reacts once the link is made. The panel
 * listens to the login service only while it is enabled. A link that holds brings a success
 * message and closes the panel, unless the login was a switch to another account.
 */
#include "game/social/accounts/facebook_login_panel.h"

#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "game/server/transport/user_login_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/ui/messages/warning_message_text.h"

REGISTER_TYPE(FacebookLoginPanel);

using ZubZorphAPI::UserLoginMethod;
using ZubZorphAPI::Models::UserRelationType;

void FacebookLoginPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields("prizeText", prizeText);
}

Task FacebookLoginPanel::Open(Action callback) {
    // Marked before the opening is awaited, so the invitation counts as shown even if the opening
    // is cut short.
    ZubZorphServices::UserLoginService().MarkFacebookInfoShown();
    co_await Panel::Open(std::move(callback));
}

void FacebookLoginPanel::OnEnable() {
    ZubZorphServices::UserLoginService().OnUserRelationStateChanged.Subscribe(
        this, [this](UserRelationType type, bool result) { OnUserRelationStateChanged(type, result); });
}

void FacebookLoginPanel::OnDisable() {
    ZubZorphServices::UserLoginService().OnUserRelationStateChanged.Unsubscribe(this);
}

void FacebookLoginPanel::OnUserRelationStateChanged(UserRelationType type, bool result) {
    // A stored record that is not linked is raised as a change too; only a real link is a success.
    const ZubZorphAPI::UserLoginService& login = ZubZorphServices::UserLoginService();
    if (type != UserRelationType::Facebook || !result || !login.IsFacebookLinked()) {
        return;
    }
    // A switch to another account leaves the panel open here, but the success message below still
    // appears.
    if (login.loginMethod != UserLoginMethod::LoginToOtherAccount) {
        Close();
    }
    WarningMessageText::Warning(Phrases::Get("SaveProgress/SignIn/Successful"));
}
