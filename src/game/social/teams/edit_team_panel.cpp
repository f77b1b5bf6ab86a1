/*
 * Runs the panel that edits an existing team's settings. Initialize copies the team's current data
 * into a fresh request and shows it, the type and level buttons then change that request and its
 * labels, and nothing reaches the server until the action button calls UpdateTeam. The answer
 * decides what follows: the panel closes on success, hands over to the shared removal handling
 * when the player is no longer in the team, or returns a demoted player to the team's details.
 * Initialize must run on each opening, because OnDisable drops the avatar subscription.
 */
#include "game/social/teams/edit_team_panel.h"

#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "engine/ui/input_field.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/extensions/texts.h"
#include "game/foundation/signals.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/services/team_service.h"
#include "game/server/services/user_score_service.h"
#include "game/server/transport/error_codes.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/services/analytics/event_logger.h"
#include "game/social/avatars/avatar_image.h"
#include "game/social/teams/required_level.h"
#include "game/social/teams/team_content_panel.h"
#include "game/social/teams/team_details_panel.h"
#include "game/social/teams/team_removal.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/messages/warning_message_text.h"

REGISTER_TYPE(Menu::UI::Team::EditTeamPanel);

namespace Menu::UI::Team {

using namespace ZubZorphAPI::Models;

namespace {

// Takes a phrase key and looks the text up itself, so pass keys here, not finished text.
void Warn(const char* key) {
    WarningMessageText::Warning(Phrases::Get(key));
}

} // namespace

void EditTeamPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("teamAvatarImage", teamAvatarImage);
    fields.Required("teamNameText", teamNameText);
    fields.Required("descriptionInputField", descriptionInputField);
    fields.Required("teamTypeText", teamTypeText);
    fields.Required("requiredLevelText", requiredLevelText);
    fields.Required("requiredLevelIncreaseButton", requiredLevelIncreaseButton);
    fields.Required("requiredLevelDecreaseButton", requiredLevelDecreaseButton);
    fields.Operation("ChangeTeamType", [this] { ChangeTeamType(); });
    fields.Operation("IncreaseRequiredLevelIndex", [this] { IncreaseRequiredLevelIndex(); });
    fields.Operation("DecreaseRequiredLevelIndex", [this] { DecreaseRequiredLevelIndex(); });
    fields.Operation("DescriptionInputFieldOnValueChanged", [this] { DescriptionInputFieldOnValueChanged(); });
    fields.Operation("DescriptionInputFieldOnEndEdit", [this] { DescriptionInputFieldOnEndEdit(); });
}

// The request is filled before the labels are drawn, because ShowRequiredLevel and SetTeamTypeText
// take their values from it.
void EditTeamPanel::Initialize(const TeamDetailInfo& info) {
    if (ZubZorphServices::UserScoreService().UpdateScore() > 0) {
        ZubZorphServices::UserScoreService().UpdateUserScore();
    }
    RemoveAllListeners();
    // Two calls without an OnDisable between them would otherwise leave the panel subscribed
    // twice.
    Signals::Common::Signal::OnTeamAvatarSelected.Unsubscribe(this);
    Signals::Common::Signal::OnTeamAvatarSelected.Subscribe(this, [this](int id) { SetCurrentTeamIcon(id); });
    // Starts from an empty request so that nothing edited in an earlier opening is carried along.
    request = UpdateTeamRequest{};
    request.id = static_cast<std::uint32_t>(info.teamId);
    request.description = info.description;
    request.teamAvatar = info.teamAvatar;
    request.requiredMinLevel = static_cast<std::uint32_t>(info.requiredMinLevel);
    request.attendType = info.attendType;
    // The name is text chosen by players, so markup in it is shown literally and not applied.
    teamNameText->SetRichText(false);
    teamNameText->SetText(info.teamName);
    // Loading the text without notification does not count as typing, so the change handler does
    // not run for it.
    descriptionInputField->SetTextWithoutNotify(info.description);
    SetTeamTypeText(request.attendType);
    ShowRequiredLevel();
    SetCurrentTeamIcon(info.teamAvatar);
    actionButton->SetOnClick(this, [this] { UpdateTeam(); });
    cancelButton->SetOnClick(this, [this] { Close(); });
}

void EditTeamPanel::OnDisable() {
    Signals::Common::Signal::OnTeamAvatarSelected.Unsubscribe(this);
}

void EditTeamPanel::SetCurrentTeamIcon(int id) {
    teamAvatarImage->Initialize(id);
}

// Every type other than NoApprovalRequired is shown as private.
void EditTeamPanel::SetTeamTypeText(AttendType type) {
    teamTypeText->SetText(Phrases::Get(type == AttendType::NoApprovalRequired ? "Team/Public" : "Team/Private"));
}

void EditTeamPanel::ChangeTeamType() {
    request.attendType = request.attendType == AttendType::NoApprovalRequired ? AttendType::ApprovalRequired
                                                                              : AttendType::NoApprovalRequired;
    SetTeamTypeText(request.attendType);
}

// Draws the number and both buttons together, so they cannot drift apart. At level 0 decrease is
// off; at the cap or above it increase is off.
void EditTeamPanel::ShowRequiredLevel() {
    requiredLevelText->SetText(std::to_string(request.requiredMinLevel));
    requiredLevelDecreaseButton->SetInteractable(request.requiredMinLevel != 0);
    requiredLevelIncreaseButton->SetInteractable(static_cast<int>(request.requiredMinLevel) < RequiredLevel::Cap());
}

void EditTeamPanel::IncreaseRequiredLevelIndex() {
    // Raise gives no value when the level cannot go up, and the request then stays unchanged.
    if (const std::optional<int> raised = RequiredLevel::Raise(static_cast<int>(request.requiredMinLevel))) {
        request.requiredMinLevel = *raised;
        ShowRequiredLevel();
    }
}

void EditTeamPanel::DecreaseRequiredLevelIndex() {
    if (request.requiredMinLevel != 0) {
        request.requiredMinLevel = RequiredLevel::Lower(static_cast<int>(request.requiredMinLevel));
        ShowRequiredLevel();
    }
}

// Filters on every change, so pasted tags and line breaks are gone before UpdateTeam reads the
// field. The result is written back without notification to avoid calling this handler again.
void EditTeamPanel::DescriptionInputFieldOnValueChanged() {
    descriptionInputField->SetTextWithoutNotify(
        ::Extensions::RemoveNewLines(::Extensions::RemoveHTMLTags(descriptionInputField->GetText())));
}

Task EditTeamPanel::UpdateTeam() {
    const Ref<EditTeamPanel> self = this;
    request.description = descriptionInputField->GetText();
    // Reads the level back from its label, which therefore has to hold a bare number such as "20".
    // Text put in front of it would make std::stoi throw.
    request.requiredMinLevel = static_cast<std::uint32_t>(std::stoi(requiredLevelText->GetText()));
    const int sentAvatar = request.teamAvatar;
    // Input stays off until the last line of this method, which every branch below reaches.
    Signals::Common::Signal::SetInputState(false);
    ZubZorphAPI::TeamService& teams = ZubZorphServices::TeamService();
    // Read before the wait, so the log entry and the details panel refer to the team as it was
    // when the edit was sent.
    const std::optional<int> ownTeamId = teams.TeamID();
    const TeamDetailInfo answer = co_await teams.UpdateTeam(request, true);
    // The panel may have been destroyed during the wait, so its members are touched only inside
    // this block. Switching input on again stays outside, or the game would remain blocked.
    if (self) {
        if (answer.Success()) {
            if (answer.teamAvatar != sentAvatar) {
                EventLogger::LogAvatarSelected(AvatarType::Team, answer.teamAvatar);
            }
            EventLogger::LogTeamActivity(EventLogger::TeamActivityLogType::EditTeam, ownTeamId);
            Close();
        } else if (IsAboutRemoval(answer.error) ||
                   ErrorCodes::IsReasonOf(answer.error, ErrorCodes::KICKED_FROM_TEAM_BEFORE)) {
            ForgetRemovedTeam();
        } else if (ErrorCodes::IsReasonOf(answer.error, ErrorCodes::NOT_COLEADER_ANYMORE)) {
            // A demoted player is still in the team: the editor closes, the details are loaded
            // anew if there is a menu and a team id, and the warning is shown in either case.
            Close();
            if (const Ref<MenuUIController> menu = TheMenu(); menu && ownTeamId) {
                menu->TeamDetailsPanel().As<DetailsPanel::TeamDetailsPanel>()->Initialize(*ownTeamId);
            }
            Warn("Team/Warning/Demoted");
        } else if (ErrorCodes::IsReasonOf(answer.error, ErrorCodes::NO_INTERNET_CONNECTION)) {
            // Here and in the last branch the panel stays open, so the player's entries are kept
            // for another try.
            Warn("CheckYourConnection");
        } else {
            Warn("Warning/Unknown");
        }
    }
    Signals::Common::Signal::SetInputState(true);
}

} // namespace Menu::UI::Team
