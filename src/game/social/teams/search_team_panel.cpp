/*
 * Runs a team search in a panel of its own, from the query to the details of a chosen team. The
 * name search and the list of available teams differ in their filter alone: both go through Load,
 * which drives the spinner, fills the rows and warns of errors, and then through
 * ParseGetTeamsListResult, which shows or hides the offer of available teams. Input is off while a
 * query runs. A tapped row calls ShowTeamDetails, which queues the details together with a command
 * that brings the search back.
 */
#include "game/social/teams/search_team_panel.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/core/strings.h"
#include "engine/ui/input_field.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/extensions/texts.h"
#include "game/foundation/signals.h"
#include "game/menu/panels/settings_full_screen_panel.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/services/team_service.h"
#include "game/server/transport/error_codes.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/social/teams/team_content_panel.h"
#include "game/social/teams/team_details_panel.h"
#include "game/ui/messages/warning_message_text.h"
#include "game/ui/tweens/tween_functions.h"

REGISTER_TYPE(Menu::UI::Team::SearchTeamPanel);

namespace Menu::UI::Team {

using namespace ZubZorphAPI::Models;

namespace {

constexpr int MIN_SEARCH_LENGTH = 3;
constexpr float SPINNER_SPEED = -200;

void Warn(const char* key) {
    WarningMessageText::Warning(Phrases::Get(key));
}

} // namespace

void SearchTeamPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("inputField", inputField);
    fields.Required("viewAvailableTeamsField", viewAvailableTeamsField);
    fields.Required("loadingImage", loadingImage);
    fields.Required("teamsLayout", teamsLayout);
    fields.Operation("SearchTeams", [this] { SearchTeams(); });
    fields.Operation("ShowTeams", [this] { ShowTeams(); });
    fields.Operation("InputFieldOnValueChanged", [this] { InputFieldOnValueChanged(); });
}

Task SearchTeamPanel::Open(Action callback) {
    const Ref<SearchTeamPanel> self = this;
    co_await Panel::Open(std::move(callback));
    // The fields are reset after the base class has finished opening, and just if the panel has
    // survived the wait.
    if (self) {
        Initialize();
    }
}

void SearchTeamPanel::Initialize(Ref<MenuController>) {
    // Open runs this each time, so the old listeners go before the close handler is added again.
    RemoveAllListeners();
    cancelButton->SetOnClick(this, [this] { Close(); });
    inputField->Deselect();
    inputField->SetTextWithoutNotify("");
    viewAvailableTeamsField->SetActive(true);
}

void SearchTeamPanel::Close(Action callback, bool ignoreCommand) {
    Panel::Close(std::move(callback), ignoreCommand);
    // Uses the default empty list, so no rows of this search are passed on to the next opening.
    SetTeamsLayoutState(false);
}

void SearchTeamPanel::InputFieldOnValueChanged() {
    const ::Extensions::CleanedText cleaned = ::Extensions::RemoveInvalidCharacters(inputField->GetText());
    // Set without notifying, or the correction would trigger this handler again.
    inputField->SetTextWithoutNotify(cleaned.text);
    if (cleaned.hadInvalidCharacters) {
        Warn("Warning/InvalidCharacter");
    }
}

Task SearchTeamPanel::SearchTeams() {
    const Ref<SearchTeamPanel> self = this;
    Signals::Common::Signal::SetInputState(false);
    const std::string text = inputField->GetText();
    if (Strings::Length(text) < MIN_SEARCH_LENGTH) {
        Warn("Team/AtLeastThreeCharacters");
    } else {
        // The overload with a name is the query itself and returns its result; the one without
        // parameters is the whole action behind a button.
        const GetTeamsListResult result = co_await ShowTeams(text);
        if (self) {
            ParseGetTeamsListResult(result);
        }
    }
    // Reached on every path: after a text that is too short, after an answer, and after the panel
    // has gone.
    Signals::Common::Signal::SetInputState(true);
}

Task SearchTeamPanel::ShowTeams() {
    const Ref<SearchTeamPanel> self = this;
    Signals::Common::Signal::SetInputState(false);
    const GetTeamsListResult result = co_await ShowAvailableTeams();
    if (self) {
        ParseGetTeamsListResult(result);
    }
    Signals::Common::Signal::SetInputState(true);
}

TaskOf<GetTeamsListResult> SearchTeamPanel::ShowTeams(std::string teamName) {
    return Load(NameSearchFilter(teamName));
}

TaskOf<GetTeamsListResult> SearchTeamPanel::ShowAvailableTeams() {
    return Load(JoinableTeamsFilter());
}

// Returns the result to the caller as well as showing it, since the caller still has to decide on
// the offer of available teams. The filter is taken by value so that it outlives the caller's
// temporary across the wait.
TaskOf<GetTeamsListResult> SearchTeamPanel::Load(GetTeamsListRequest filter) {
    const Ref<SearchTeamPanel> self = this;
    SetLoadingImageState(true);
    // Clears the old rows before the wait, so they are not shown beside the spinner or after a
    // failed query.
    SetTeamsLayoutState(false);
    GetTeamsListResult result = co_await ZubZorphServices::TeamService().GetTeamsList(filter, 1);
    // With the panel gone, the result is returned without touching any member.
    if (!self) {
        co_return result;
    }
    SetLoadingImageState(false);
    // An empty list also counts as success here: the layout is switched on with no rows, and the
    // message for it comes from ParseGetTeamsListResult.
    if (result.Success()) {
        SetTeamsLayoutState(true, result.items);
    } else {
        Warn(ErrorCodes::IsReasonOf(result.error, ErrorCodes::NO_INTERNET_CONNECTION) ? "CheckYourConnection"
                                                                                      : "Warning/Unknown");
    }
    co_return result;
}

void SearchTeamPanel::SetTeamsLayoutState(bool isActive, const std::vector<TeamInfo>& infos) {
    teamsLayout->SetState(isActive, TeamsLayoutItemType::Short, [this](int teamId) { ShowTeamDetails(teamId); }, infos);
}

void SearchTeamPanel::SetLoadingImageState(bool isActive) {
    // Stops a spin that is still running before the rotation is reset; otherwise it would go on
    // turning the image. Each loading thus starts from rotation 0.
    Tween::KillTarget(loadingImage);
    loadingImage->SetLocalRotation(0);
    loadingImage->SetActive(isActive);
    if (isActive) {
        TweenFunctions::PlayLoadingAnimation(loadingImage, SPINNER_SPEED);
    }
}

void SearchTeamPanel::ParseGetTeamsListResult(const GetTeamsListResult& result) {
    // No message here, because Load has already warned of the error.
    if (!result.Success()) {
        viewAvailableTeamsField->SetActive(true);
    } else if (result.items.empty()) {
        viewAvailableTeamsField->SetActive(true);
        Warn("Team/Warning/NoResult");
    } else {
        viewAvailableTeamsField->SetActive(false);
    }
}

void SearchTeamPanel::ShowTeamDetails(int teamId) {
    const Ref<MenuUIController> menu = TheMenu();
    if (!menu) {
        return;
    }
    Signals::Common::Signal::SetInputState(false);
    // The search comes back, empty, once the details close.
    CommandManager::PushCommandInSubFlow(Commands::BaseCommand::Create([menu]() -> Task {
                                             // Tested again because this runs later, when the menu
                                             // may be gone.
                                             if (menu) {
                                                 menu->SettingsFullScreenPanel()->ShowTeamSearchPanel();
                                             }
                                             co_return;
                                         }),
                                         false, true);
    const Ref<Panel> details = menu->TeamDetailsPanel();
    CommandManager::PushCommandInSubFlow(
        Commands::PanelCommand::Create(details,
                                       [details, teamId]() -> Task {
                                           if (details) {
                                               // Awaited, so the command does not finish before the
                                               // details have been set up for this team.
                                               co_await details.As<DetailsPanel::TeamDetailsPanel>()->Initialize(
                                                   teamId);
                                           }
                                       }),
        true, true);
}

} // namespace Menu::UI::Team
