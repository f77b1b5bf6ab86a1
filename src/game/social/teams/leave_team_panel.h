#pragma once

#include "game/ui/panels/panel.h"

class Text;

namespace Menu::UI::Team {

/// Asks before the player leaves the own team, more sternly while a team event would lose the player's tokens.
class LeaveTeamPanel : public Panel {
public:
    void Describe(Fields& fields) override;

    Task Open(Action callback = {}) override;
    void Initialize(Ref<MenuController> menuController = nullptr) override;
    void Initialize(Action onLeaveCallback) { OnLeaveCallback = std::move(onLeaveCallback); }
    Task LeaveTeam();

    /// Runs once after a successful leave.
    Action OnLeaveCallback;

private:
    void SetTexts();

    Ref<CustomButton> noButton;
    Ref<Text> titleText;
    Ref<Text> descriptionText;
};

} // namespace Menu::UI::Team
