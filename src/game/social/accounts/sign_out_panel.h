#pragma once

#include "game/server/transport/models/account_models.h"
#include "game/ui/panels/panel.h"

namespace UI::MenuPanels {

/// Asks before the game account lets go of an outside login.
class SignOutPanel : public Panel {
public:
    void Describe(Fields& fields) override;

    using Panel::Initialize;
    void Initialize(ZubZorphAPI::Models::UserRelationType type);
    /// The unlink goes on after the panel has closed.
    void SignOut(ZubZorphAPI::Models::UserRelationType type);
    void RemoveAllListeners() override;

private:
    Ref<CustomButton> noButton;
};

} // namespace UI::MenuPanels
