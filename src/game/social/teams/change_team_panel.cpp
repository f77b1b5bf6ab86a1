/*
 * Fills two team fields, the current team and the next one, with the details handed to Initialize,
 * which also wires the cancel and action buttons.
 */
#include "game/social/teams/change_team_panel.h"

#include "engine/text/text.h"
#include "game/social/avatars/avatar_image.h"

REGISTER_TYPE(Menu::UI::Team::ChangeTeamPanel);

using namespace ZubZorphAPI::Models;

namespace Menu::UI::Team {

void TeamField::Describe(Fields& fields) {
    fields.Required("teamAvatarImage", teamAvatarImage);
    fields.Required("nameText", nameText);
}

void TeamField::SetTeam(const TeamDetailInfo& info) const {
    teamAvatarImage->Initialize(info.teamAvatar);
    nameText->SetText(info.teamName);
}

void ChangeTeamPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("currentTeam", currentTeam);
    fields.Required("newTeam", newTeam);
}

void ChangeTeamPanel::Initialize(const TeamDetailInfo& current, const TeamDetailInfo& next) {
    // Listeners are dropped before the buttons are wired, so a second call with other teams starts
    // from none.
    RemoveAllListeners();
    cancelButton->SetOnClick(this, [this] { Close(); });
    actionButton->SetOnClick(this, [this] { TryToChangeTeam(); });
    currentTeam.SetTeam(current);
    newTeam.SetTeam(next);
}

} // namespace Menu::UI::Team
