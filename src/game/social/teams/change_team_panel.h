#pragma once

#include "game/server/transport/models/team_models.h"
#include "game/ui/panels/panel.h"

class TeamAvatarImage;
class Text;

namespace Menu::UI::Team {

/// One side of the comparison: a team's avatar and name.
struct TeamField {
    void Describe(Fields& fields);
    void SetTeam(const ZubZorphAPI::Models::TeamDetailInfo& info) const;

    Ref<TeamAvatarImage> teamAvatarImage;
    Ref<Text> nameText;
};

/// Sets the player's team beside another one. The game defines no change of team, so the action does nothing and no
/// screen opens the panel.
class ChangeTeamPanel : public Panel {
public:
    void Describe(Fields& fields) override;

    void Initialize(const ZubZorphAPI::Models::TeamDetailInfo& current,
                    const ZubZorphAPI::Models::TeamDetailInfo& next);
    using Panel::Initialize;
    void TryToChangeTeam() {}

private:
    TeamField currentTeam;
    TeamField newTeam;
};

} // namespace Menu::UI::Team
