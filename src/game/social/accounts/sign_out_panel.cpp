/*
 * Confirms and then carries out the unlinking of the outside login whose type Initialize received;
 * the no and cancel buttons only close the panel.
 */
#include "game/social/accounts/sign_out_panel.h"

#include "game/server/transport/zub_zorph_services.h"

REGISTER_TYPE(UI::MenuPanels::SignOutPanel);

namespace UI::MenuPanels {

using ZubZorphAPI::Models::UserRelationType;

void SignOutPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("noButton", noButton);
}

void SignOutPanel::Initialize(UserRelationType type) {
    // Initialize can run again with another type, so the handlers of the last round go first; its
    // action still holds the old type.
    RemoveAllListeners();
    actionButton->SetOnClick(this, [this, type] { SignOut(type); });
    noButton->SetOnClick(this, [this] { Close(); });
    cancelButton->SetOnClick(this, [this] { Close(); });
}

void SignOutPanel::SignOut(UserRelationType type) {
    if (type == UserRelationType::Apple) {
        ZubZorphServices::Instance()->AppleLogout();
    } else if (type == UserRelationType::Facebook) {
        ZubZorphServices::Instance()->FacebookLogout();
    }
    Close();
}

void SignOutPanel::RemoveAllListeners() {
    Panel::RemoveAllListeners();
    noButton->RemoveAllListeners();
}

} // namespace UI::MenuPanels
