/*
 * Runs the form on which a player sets up a new team and pays for it in gold, and holds the small
 * base behaviour that the team pages share. The button handlers edit one request object and
 * refresh the labels to match, while the name and description stay in their input fields until
 * CreateTeam copies them over. CreateTeam checks nickname, gold and name in that order, sends the
 * request, and takes the gold only after the server has agreed. Initialize has to run before the
 * handlers, since it prepares the request and subscribes to avatar picks.
 */
#include "game/social/teams/create_team_panel.h"

#include "engine/assets/phrases.h"
#include "engine/core/strings.h"
#include "engine/text/text.h"
#include "engine/ui/input_field.h"
#include "game/economy/gold/currency_system.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/constants.h"
#include "game/foundation/extensions/texts.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/services/avatar_service.h"
#include "game/server/services/team_service.h"
#include "game/server/services/user_score_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/services/analytics/event_logger.h"
#include "game/social/avatars/avatar_image.h"
#include "game/social/names/chosen_nickname.h"
#include "game/social/teams/required_level.h"
#include "game/social/teams/team_content_panel.h"
#include "game/social/teams/team_details_panel.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/messages/warning_message_text.h"

REGISTER_TYPE(Menu::UI::Team::TeamsPanel);
REGISTER_TYPE(Menu::UI::Team::ContentPanel::CreateTeamPanel);

using namespace ZubZorphAPI::Models;

namespace Menu::UI::Team {

// Stores the owner on the first call only. A later call returns false and leaves contentPanel as
// it was, even when another owner is passed, so an override can use the result to guard its
// one-time setup.
bool InnerPanel::Initialize(TeamContentPanel* owner) {
    if (isInitialized) {
        return false;
    }
    contentPanel = owner;
    isInitialized = true;
    return true;
}

void TeamsPanel::Describe(Fields& fields) {
    fields.Required("titleText", titleText);
}

namespace ContentPanel {

namespace {

// Takes finished text, not a phrase key, because the coin warning has its price filled in before
// it gets here.
void Warn(const std::string& text) {
    WarningMessageText::Warning(text);
}

} // namespace

void CreateTeamPanel::Describe(Fields& fields) {
    fields.Required("currentTeamAvatarImage", currentTeamAvatarImage);
    fields.Required("teamNameInputField", teamNameInputField);
    fields.Required("descriptionInputField", descriptionInputField);
    fields.Required("teamTypeText", teamTypeText);
    fields.Required("requiredLevelText", requiredLevelText);
    fields.Required("requiredLevelIncreaseButton", requiredLevelIncreaseButton);
    fields.Required("requiredLevelDecreaseButton", requiredLevelDecreaseButton);
    fields.Required("createTeamCostText", createTeamCostText);
    fields.Operation("CreateTeam", [this] { CreateTeam(); });
    fields.Operation("ChangeTeamType", [this] { ChangeTeamType(); });
    fields.Operation("BrowseAvatars", [this] { BrowseAvatars(); });
    fields.Operation("IncreaseRequiredLevelIndex", [this] { IncreaseRequiredLevelIndex(); });
    fields.Operation("DecreaseRequiredLevelIndex", [this] { DecreaseRequiredLevelIndex(); });
    fields.Operation("TeamNameInputFieldOnValueChanged", [this] { TeamNameInputFieldOnValueChanged(); });
    fields.Operation("TeamNameInputFieldOnEndEdit", [this] { TeamNameInputFieldOnEndEdit(); });
    fields.Operation("DescriptionInputFieldOnValueChanged", [this] { DescriptionInputFieldOnValueChanged(); });
    fields.Operation("DescriptionInputFieldOnEndEdit", [this] { DescriptionInputFieldOnEndEdit(); });
}

// May run more than once: the one-time setup sits under first, while the score and avatar steps
// repeat. The type and level chosen earlier therefore survive a second call. Unlike the base
// method, this one returns true every time.
bool CreateTeamPanel::Initialize(TeamContentPanel* owner) {
    const bool first = InnerPanel::Initialize(owner);
    if (first) {
        request = {};
        request.attendType = AttendType::NoApprovalRequired;
        SetTeamTypeText();
        // Written as a literal, not read from the request, so label and request agree only as long
        // as a fresh request starts at level 0.
        requiredLevelText->SetText("0");
        SetLevelButtons();
        // Kept in the one-time part so that repeated calls do not subscribe again.
        Signals::Common::Signal::OnTeamAvatarSelected.Subscribe(this, [this](int id) { SetCurrentTeamIcon(id); });
        createTeamCostText->SetText(std::to_string(CREATE_TEAM_COST));
    }
    if (ZubZorphServices::UserScoreService().UpdateScore() > 0) {
        ZubZorphServices::UserScoreService().UpdateUserScore();
    }
    // A random avatar is drawn only while none is set. SetCurrentTeamIcon remembers the drawn one
    // too, so later calls keep it instead of drawing again.
    if (selectedAvatarID) {
        SetCurrentTeamIcon(*selectedAvatarID);
    } else {
        ZubZorphServices::AvatarService().GetTeamAvatarDetails();
        SetCurrentTeamIcon(ZubZorphServices::AvatarService().RandomTeamAvatarID());
    }
    return true;
}

void CreateTeamPanel::SetCurrentTeamIcon(int id) {
    selectedAvatarID = id;
    request.teamAvatar = id;
    currentTeamAvatarImage->Initialize(id);
}

void CreateTeamPanel::BrowseAvatars() {
    ZubZorphAPI::AvatarService& avatars = ZubZorphServices::AvatarService();
    // Without the list of avatar ids the browser is not opened. The player gets a warning and the
    // details are requested again, so a later press may succeed.
    if (avatars.TeamAvatarIds()) {
        CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(TheMenu()->AvatarsPanel()), true, false);
    } else {
        Warn(Phrases::Get("Warning/Unknown"));
        avatars.GetTeamAvatarDetails();
    }
}

void CreateTeamPanel::SetTeamTypeText() {
    teamTypeText->SetText(
        Phrases::Get(request.attendType == AttendType::NoApprovalRequired ? "Team/Public" : "Team/Private"));
}

// Flips the type in the request only; the server learns of it when CreateTeam sends the request.
// Any value other than NoApprovalRequired flips back to NoApprovalRequired.
void CreateTeamPanel::ChangeTeamType() {
    request.attendType = request.attendType == AttendType::NoApprovalRequired ? AttendType::ApprovalRequired
                                                                              : AttendType::NoApprovalRequired;
    SetTeamTypeText();
}

void CreateTeamPanel::IncreaseRequiredLevelIndex() {
    // An empty result means there is no higher level to go to, and then request, label and buttons
    // all stay as they are.
    if (const std::optional<int> raised = RequiredLevel::Raise(static_cast<int>(request.requiredMinLevel))) {
        request.requiredMinLevel = *raised;
        requiredLevelText->SetText(std::to_string(*raised));
        SetLevelButtons();
    }
}

void CreateTeamPanel::DecreaseRequiredLevelIndex() {
    if (request.requiredMinLevel != 0) {
        request.requiredMinLevel = RequiredLevel::Lower(static_cast<int>(request.requiredMinLevel));
        requiredLevelText->SetText(std::to_string(request.requiredMinLevel));
        SetLevelButtons();
    }
}

// Has to follow each change of requiredMinLevel. Decrease is off at 0, and increase is off once
// the level reaches the cap: with a cap of 50, level 49 can still go up and level 50 cannot.
void CreateTeamPanel::SetLevelButtons() {
    requiredLevelDecreaseButton->SetInteractable(request.requiredMinLevel != 0);
    requiredLevelIncreaseButton->SetInteractable(static_cast<int>(request.requiredMinLevel) < RequiredLevel::Cap());
}

void CreateTeamPanel::TeamNameInputFieldOnValueChanged() {
    const auto cleaned = Extensions::RemoveInvalidCharacters(teamNameInputField->GetText());
    // Writing back without notification keeps this handler from triggering itself.
    teamNameInputField->SetTextWithoutNotify(cleaned.text);
    if (cleaned.hadInvalidCharacters) {
        Warn(Phrases::Get("InvalidCharacter"));
    }
}

void CreateTeamPanel::TeamNameInputFieldOnEndEdit() {
    teamNameInputField->SetTextWithoutNotify(Strings::Trim(teamNameInputField->GetText()));
}

void CreateTeamPanel::DescriptionInputFieldOnValueChanged() {
    descriptionInputField->SetTextWithoutNotify(
        Extensions::RemoveNewLines(Extensions::RemoveHTMLTags(descriptionInputField->GetText())));
}

// Each check that fails returns before input is switched off and before anything is sent, so the
// player can correct the form and press again.
Task CreateTeamPanel::CreateTeam() {
    const Ref<CreateTeamPanel> self = this;
    if (!ChosenNickname::IsChosen()) {
        // The nickname panel opens first; the creation goes on only when the player confirmed a name there.
        CommandManager::PushCommandInMainFlow(Commands::BaseCommand::Create([self]() -> Task {
                                                  // The panel may be gone by the time this command
                                                  // runs, hence the test of self. The second call
                                                  // starts from the top, so gold and name are checked
                                                  // as they are then. If no name was chosen, nothing
                                                  // happens and the nickname panel does not come up
                                                  // again.
                                                  if (self && ChosenNickname::IsChosen()) {
                                                      self->CreateTeam();
                                                  }
                                                  co_return;
                                              }),
                                              false, true);
        CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(TheMenu()->UsernamePanel()), true, true);
        co_return;
    }
    const std::string coinWarning =
        Strings::Replace(Phrases::Get("Team/CreateTeam/CoinWarning"), "*", std::to_string(CREATE_TEAM_COST));
    // Only looks at the balance: 99 gold stops here with the warning, 100 goes on. Nothing is
    // spent yet.
    if (CurrencySystem::Instance()->GetGoldCount() < CREATE_TEAM_COST) {
        Warn(coinWarning);
        co_return;
    }
    request.teamName = teamNameInputField->GetText();
    request.description = descriptionInputField->GetText();
    const int nameLength = Strings::Length(*request.teamName);
    // Must come before the length check, which would also catch an empty name (0 < 3) but answer
    // with the other message.
    if (request.teamName->empty()) {
        Warn(Phrases::Get("Warning/FillAllRequiredFields"));
        co_return;
    }
    // Lengths 3 to 15 pass, both ends included; 2 and 16 are refused.
    if (nameLength < 3 || nameLength > MAX_NAME_LENGTH) {
        Warn(Phrases::Get("Team/AtLeastThreeCharacters"));
        co_return;
    }
    request.maxMemberCount = DetailsPanel::TeamDetailsPanel::TEAM_MAX_MEMBER_COUNT;
    // Blocks input while the answer is awaited, so the form cannot be changed or sent twice. An
    // early return added below this line would have to switch input on again.
    Signals::Common::Signal::SetInputState(false);
    const TeamDetailInfo answer = co_await ZubZorphServices::TeamService().CreateTeam(request, true);
    if (answer.Success()) {
        // Spending waits for the server's success, so a refused creation costs the player nothing.
        if (!CurrencySystem::Instance()->TryToSpendGold(CREATE_TEAM_COST, CurrencyChangeSource::CreateTeam)) {
            Warn(coinWarning);
        }
        EventLogger::LogTeamActivity(EventLogger::TeamActivityLogType::CreateTeam, answer.teamId);
        EventLogger::LogAvatarSelected(AvatarType::Team, request.teamAvatar);
    } else {
        Warn(Phrases::Get("Warning/Unknown"));
    }
    Signals::Common::Signal::SetInputState(true);
}

} // namespace ContentPanel
} // namespace Menu::UI::Team
