#pragma once

#include "game/server/transport/models/team_models.h"
#include "game/ui/panels/panel.h"

class InputField;
class TeamAvatarImage;
class Text;

namespace Menu::UI::Team {

/// Lets the own team's owner and co-leaders change its description, whether joining needs approval, and the level it
/// asks for. The name and the avatar stay.
class EditTeamPanel : public Panel {
public:
    void Describe(Fields& fields) override;

    void Initialize(const ZubZorphAPI::Models::TeamDetailInfo& info);
    using Panel::Initialize;
    void ChangeTeamType();
    void IncreaseRequiredLevelIndex();
    void DecreaseRequiredLevelIndex();
    void SetCurrentTeamIcon(int id);
    void SetTeamTypeText(ZubZorphAPI::Models::AttendType type);
    void DescriptionInputFieldOnValueChanged();
    void DescriptionInputFieldOnEndEdit() { DescriptionInputFieldOnValueChanged(); }

protected:
    void OnDisable() override;

private:
    Task UpdateTeam();
    void ShowRequiredLevel();

    ZubZorphAPI::Models::UpdateTeamRequest request;
    Ref<TeamAvatarImage> teamAvatarImage;
    Ref<Text> teamNameText;
    Ref<InputField> descriptionInputField;
    Ref<Text> teamTypeText;
    Ref<Text> requiredLevelText;
    Ref<CustomButton> requiredLevelIncreaseButton;
    Ref<CustomButton> requiredLevelDecreaseButton;
};

} // namespace Menu::UI::Team
