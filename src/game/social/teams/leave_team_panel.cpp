/*
 * Asks the player to confirm leaving the team and carries it out. Open wires the buttons and picks
 * the wording each time, and LeaveTeam sends the request and reacts to the answer. Input and
 * incoming messages are held back for as long as the request runs.
 */
#include "game/social/teams/leave_team_panel.h"

#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "game/event_face/events.h"
#include "game/event_face/interfaces.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/signals.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/services/message_service.h"
#include "game/server/services/team_service.h"
#include "game/server/transport/error_codes.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/services/analytics/event_logger.h"
#include "game/social/teams/team_content_panel.h"
#include "game/social/teams/team_removal.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/messages/warning_message_text.h"

REGISTER_TYPE(Menu::UI::Team::LeaveTeamPanel);

using namespace ZubZorphAPI::Models;

namespace Menu::UI::Team {

void LeaveTeamPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("noButton", noButton);
    fields.Required("titleText", titleText);
    fields.Required("descriptionText", descriptionText);
}

Task LeaveTeamPanel::Open(Action callback) {
    co_await Panel::Open(std::move(callback));
    // Runs on every opening, after the base has finished, so the wording follows the events as
    // they stand now.
    Initialize();
}

void LeaveTeamPanel::Initialize(Ref<MenuController>) {
    actionButton->RemoveAllListeners();
    cancelButton->RemoveAllListeners();
    noButton->RemoveAllListeners();
    actionButton->SetOnClick(this, [this] { LeaveTeam(); });
    noButton->SetOnClick(this, [this] { Close(); });
    cancelButton->SetOnClick(this, [this] { Close(); });
    SetTexts();
}

void LeaveTeamPanel::SetTexts() {
    bool losesTokens = false;
    if (InGameEvents::Events::AreThere()) {
        for (const Ref<InGameEvents::InGameEvent>& event : InGameEvents::Events::All()) {
            const auto* team = dynamic_cast<const InGameEvents::Interfaces::ITeamEvent*>(event.Get());
            // One event is enough for the stern wording, but it must be a team event, not Passive,
            // and ready to warn. The cast gives null for other events, so team is tested before it
            // is used.
            if (event->eventState != InGameEvents::InGameEventState::Passive && team &&
                team->IsReadyToShowLeaveTeamWarningMessage()) {
                losesTokens = true;
                break;
            }
        }
    }
    // The question mark is added only to the ordinary title, since + binds tighter than the
    // conditional.
    titleText->SetText(losesTokens ? Phrases::Get("AreYouSure") : Phrases::Get("Team/LeaveTeam") + "?");
    descriptionText->SetText(Phrases::Get(losesTokens ? "Team/LeaveTeam/EventTokens" : "Team/LeaveTeam/Confirmation"));
}

Task LeaveTeamPanel::LeaveTeam() {
    const Ref<LeaveTeamPanel> self = this;
    Signals::Common::Signal::SetInputState(false);
    auto& teams = ZubZorphServices::TeamService();
    // Set before the request goes out and undone after all branches, outside the check of self, so
    // messages resume even if the panel is gone.
    ZubZorphServices::MessageService().SetIsIgnoringMessages(true);
    // Kept from before the wait, because the log entry needs the id of the team that was left.
    const std::optional<int> teamId = teams.TeamID();
    RemoveUserFromTeamRequest request;
    request.teamId = teamId.value_or(0);
    request.memberId = ZubZorphServices::UserID();
    request.status = TeamUserStatus::LeftTheTeam;
    const TeamDetailInfo answer = co_await teams.RemoveUserFromTeam(request, true);
    if (self) {
        if (answer.Success()) {
            EventLogger::LogTeamActivity(EventLogger::TeamActivityLogType::LeaveFromTeam, teamId);
            Close();
            // The callback is taken out of the member before it runs, so it cannot run twice, and
            // one that it sets for next time is not wiped.
            if (Action leave = std::exchange(OnLeaveCallback, nullptr)) {
                leave();
            }
            if (const Ref<MenuUIController> menu = TheMenu(); menu && menu->activeTabType == MenuTabType::Leaderboard) {
                // Stopping comes before the tab change, so it cannot cut off commands the change
                // itself starts.
                CommandManager::Stop();
                menu->ChangeTab(MenuTabType::Team);
            }
        } else if (ErrorCodes::IsReasonOf(answer.error, ErrorCodes::KICKED_FROM_TEAM_BEFORE) ||
                   IsAboutRemoval(answer.error)) {
            ForgetRemovedTeam();
        } else if (ErrorCodes::IsReasonOf(answer.error, ErrorCodes::NO_INTERNET_CONNECTION)) {
            // The panel stays open after this and the unknown error, so the player can try again.
            WarningMessageText::Warning(Phrases::Get("CheckYourConnection"));
        } else {
            WarningMessageText::Warning(Phrases::Get("Warning/Unknown"));
        }
    }
    ZubZorphServices::MessageService().SetIsIgnoringMessages(false);
    Signals::Common::Signal::SetInputState(true);
}

} // namespace Menu::UI::Team
