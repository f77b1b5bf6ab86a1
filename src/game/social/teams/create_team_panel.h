#pragma once

#include "engine/scene/component.h"
#include "game/server/transport/models/team_models.h"

class CustomButton;
class InputField;
class Text;
class TeamAvatarImage;

namespace Menu::UI::Team {

class TeamContentPanel;

/// A page of team browsing under its tab bar.
class InnerPanel : public Component {
public:
    /// True the first time only.
    virtual bool Initialize(TeamContentPanel* owner);

protected:
    bool isInitialized = false;
    Ref<TeamContentPanel> contentPanel;
};

/// The first page: the teams the player may join.
class TeamsPanel : public InnerPanel {
public:
    void Describe(Fields& fields) override;

private:
    Ref<Text> titleText;
};

namespace ContentPanel {

/// The form that founds a team for 100 gold: name, description, public or private, required level and avatar.
class CreateTeamPanel : public InnerPanel {
public:
    static constexpr int CREATE_TEAM_COST = 100;
    static constexpr int MAX_NAME_LENGTH = 15;

    void Describe(Fields& fields) override;

    bool Initialize(TeamContentPanel* owner) override;
    Task CreateTeam();
    void BrowseAvatars();
    void ChangeTeamType();
    void IncreaseRequiredLevelIndex();
    void DecreaseRequiredLevelIndex();
    void SetCurrentTeamIcon(int id);

private:
    void SetTeamTypeText();
    void SetLevelButtons();
    void TeamNameInputFieldOnValueChanged();
    void TeamNameInputFieldOnEndEdit();
    void DescriptionInputFieldOnValueChanged();
    void DescriptionInputFieldOnEndEdit() { DescriptionInputFieldOnValueChanged(); }

    ZubZorphAPI::Models::CreateTeamRequest request;
    Ref<TeamAvatarImage> currentTeamAvatarImage;
    Ref<InputField> teamNameInputField;
    Ref<InputField> descriptionInputField;
    Ref<Text> teamTypeText;
    Ref<Text> requiredLevelText;
    Ref<CustomButton> requiredLevelIncreaseButton;
    Ref<CustomButton> requiredLevelDecreaseButton;
    Ref<Text> createTeamCostText;
    std::optional<int> selectedAvatarID;
};

} // namespace ContentPanel
} // namespace Menu::UI::Team
