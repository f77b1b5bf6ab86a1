#pragma once

#include "game/server/transport/models/team_models.h"
#include "game/ui/panels/panel.h"

class InputField;

namespace Menu::UI::Team {

class TeamsLayout;

/// The settings' search for a team: by name, or the joinable ones. A row leads to the team's details, and the search
/// comes back, empty, when they close.
class SearchTeamPanel : public Panel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    Task Open(Action callback = {}) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;

    Task SearchTeams();
    Task ShowTeams();
    void InputFieldOnValueChanged();

private:
    TaskOf<ZubZorphAPI::Models::GetTeamsListResult> ShowTeams(std::string teamName);
    TaskOf<ZubZorphAPI::Models::GetTeamsListResult> ShowAvailableTeams();
    TaskOf<ZubZorphAPI::Models::GetTeamsListResult> Load(ZubZorphAPI::Models::GetTeamsListRequest filter);
    void SetTeamsLayoutState(bool isActive, const std::vector<ZubZorphAPI::Models::TeamInfo>& infos = {});
    void SetLoadingImageState(bool isActive);
    void ParseGetTeamsListResult(const ZubZorphAPI::Models::GetTeamsListResult& result);
    void ShowTeamDetails(int teamId);

    Ref<InputField> inputField;
    Ref<Node> viewAvailableTeamsField;
    Ref<Node> loadingImage;
    Ref<TeamsLayout> teamsLayout;
};

} // namespace Menu::UI::Team
