#pragma once

#include "game/server/transport/models/team_models.h"
#include "game/social/teams/create_team_panel.h"

class InputField;

namespace Menu::UI::Team {

/// The browsing's search page: a team by name, or the joinable teams at a tap. Its list is the browsing's own.
class SearchPanel : public InnerPanel {
public:
    void Describe(Fields& fields) override;

    bool Initialize(TeamContentPanel* owner) override;
    void ResetInputField();
    Task SearchTeams();
    Task ShowAvailableTeams();
    void InputFieldOnValueChanged();

private:
    void ParseGetTeamsListResult(const std::optional<ZubZorphAPI::Models::GetTeamsListResult>& result,
                                 const char* noResultMessageKey);

    Ref<InputField> inputField;
    Ref<Node> viewAvailableTeamsField;
};

} // namespace Menu::UI::Team
