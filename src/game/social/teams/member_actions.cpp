/*
 * Lets a viewer change another member's role or remove that member from the team.
 * MemberInteractionPanel opens beside a row and offers what the viewer's role allows; StartAction
 * then passes the choice, with a copy of the member, to UpdateTeamMemberPanel through the command
 * manager. That panel asks for confirmation and sends the request to the team service. Role
 * changes and removals follow one course: input off, wait for the answer, close, log the success
 * or react to the error, input on. A Ref taken before the wait tells afterwards whether the panel
 * still exists.
 */
#include "game/social/teams/member_actions.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/core/strings.h"
#include "engine/render/camera.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/signals.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/services/team_service.h"
#include "game/server/transport/error_codes.h"
#include "game/server/transport/local_data.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/services/analytics/event_logger.h"
#include "game/social/teams/team_content_panel.h"
#include "game/social/teams/team_details_panel.h"
#include "game/social/teams/team_removal.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/controls/input_handler.h"
#include "game/ui/messages/warning_message_text.h"

REGISTER_TYPE(Menu::UI::Team::UpdateTeamMemberPanel);
REGISTER_TYPE(Menu::UI::Team::DetailsPanel::MemberInteractionPanel);

using namespace ZubZorphAPI::Models;

namespace Menu::UI::Team {

namespace {

/// How far the pointer's centre lies outside the pop-over's edge, so that it is drawn over the edge.
constexpr float PIN_OUTSIDE_EDGE = 12;
constexpr float POP_SECONDS = 0.25f;

void Warn(const char* key) {
    WarningMessageText::Warning(Phrases::Get(key));
}

// Null when there is no menu, so callers test the result before they use it.
Ref<DetailsPanel::TeamDetailsPanel> Details() {
    const Ref<MenuUIController> menu = TheMenu();
    return menu ? menu->TeamDetailsPanel().As<DetailsPanel::TeamDetailsPanel>() : nullptr;
}

} // namespace

void UpdateTeamMemberPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("noButton", noButton);
    fields.Required("titleText", titleText);
    fields.Required("descriptionText", descriptionText);
}

void UpdateTeamMemberPanel::Initialize(PanelPurpose purpose, const UserPreviewInfo& userInfo) {
    // The panel is set up anew for each member, so click handlers that hold an earlier user ID
    // have to go first.
    actionButton->RemoveAllListeners();
    cancelButton->RemoveAllListeners();
    noButton->RemoveAllListeners();
    // Indexed by the value of PanelPurpose, so the rows must keep the order of that enum:
    // KickMemberOut is 2 and picks the third row, title first and description second.
    static constexpr const char* KEYS[][2] = {
        {"Team/Member/Coleader", "Team/ColeaderConfirmation"},
        {"Team/Member/DemoteColeader", "Team/DemoteColeaderConfirmation"},
        {"Team/Member/KickOut", "Team/KickOutConfirmation"},
    };
    const auto& [title, description] = KEYS[static_cast<int>(purpose)];
    titleText->SetText(Phrases::Get(title));
    descriptionText->SetText(Strings::Replace(Phrases::Get(description), "*", userInfo.nickName));
    // Copied because userInfo is a reference, while the handler below runs at a later click.
    const std::string userId = userInfo.userId;
    actionButton->SetOnClick(this, [this, purpose, userId] {
        switch (purpose) {
        case PanelPurpose::PromoteCoLeader:
            PromoteCoLeaderAsync(userId);
            break;
        case PanelPurpose::DemoteCoLeader:
            DemoteCoLeaderAsync(userId);
            break;
        case PanelPurpose::KickMemberOut:
            KickOutAsync(userId);
            break;
        }
    });
    noButton->SetOnClick(this, [this] { Close(); });
    cancelButton->SetOnClick(this, [this] { Close(); });
}

// Promotion and demotion share this path: CoFounder means a promotion, and any other type is
// logged as a demotion. The ID is taken by value so that it lives in the coroutine's own frame
// across the wait, after the click handler has returned.
Task UpdateTeamMemberPanel::ChangeRole(std::string userID, UserType userType) {
    const Ref<UpdateTeamMemberPanel> self = this;
    Signals::Common::Signal::SetInputState(false);
    UpdateTeamUserRequest request;
    request.userId = userID;
    request.teamId = ZubZorphServices::TeamService().TeamID().value_or(0);
    request.userType = userType;
    const TeamDetailInfo answer = co_await ZubZorphServices::TeamService().UpdateTeamUser(request, true);
    if (self) {
        Close();
        const bool promotes = userType == UserType::CoFounder;
        // At most one branch runs. An error that none of them names leaves the panel closed
        // without a message.
        if (answer.Success()) {
            EventLogger::LogUpdateTeamUser(promotes ? EventLogger::UpdateTeamUserLogType::MakeColeader
                                                    : EventLogger::UpdateTeamUserLogType::DemoteColeader,
                                           userID);
        } else if (IsAboutRemoval(answer.error)) {
            ForgetRemovedTeam();
        } else if (promotes && ErrorCodes::IsReasonOf(answer.error, ErrorCodes::COLEADER_CAPACITY_FULL)) {
            Warn("Team/Warning/ColeaderLimit");
        } else if (ErrorCodes::IsReasonOf(answer.error, ErrorCodes::NO_INTERNET_CONNECTION)) {
            Warn("CheckYourConnection");
        }
    }
    // Stands outside the test of self, so input comes back even if the panel vanished during the
    // wait.
    Signals::Common::Signal::SetInputState(true);
}

Task UpdateTeamMemberPanel::PromoteCoLeaderAsync(std::string userID) {
    return ChangeRole(std::move(userID), UserType::CoFounder);
}

Task UpdateTeamMemberPanel::DemoteCoLeaderAsync(std::string userID) {
    return ChangeRole(std::move(userID), UserType::Member);
}

// Same course as ChangeRole, with its own request and more reasons to tell apart.
Task UpdateTeamMemberPanel::KickOutAsync(std::string userID) {
    const Ref<UpdateTeamMemberPanel> self = this;
    Signals::Common::Signal::SetInputState(false);
    auto& teams = ZubZorphServices::TeamService();
    const auto viewer = teams.UserPreviewInfo();
    RemoveUserFromTeamRequest request;
    request.teamId = teams.TeamID().value_or(0);
    request.memberId = userID;
    // A viewer whose preview is unknown counts as an ordinary member here, not as the owner.
    request.status = viewer && viewer->userType == UserType::TeamOwner ? TeamUserStatus::KickedByAdmin
                                                                       : TeamUserStatus::KickedByMembers;
    const TeamDetailInfo answer = co_await teams.RemoveUserFromTeam(request, true);
    if (self) {
        Close();
        if (answer.Success()) {
            EventLogger::LogUpdateTeamUser(EventLogger::UpdateTeamUserLogType::KickOutFromTeam, userID);
        } else if (ErrorCodes::IsReasonOf(answer.error, ErrorCodes::KICKED_FROM_TEAM_BEFORE) ||
                   IsAboutRemoval(answer.error)) {
            ForgetRemovedTeam();
        } else if (ErrorCodes::IsReasonOf(answer.error, ErrorCodes::NOT_COLEADER_ANYMORE)) {
            // The viewer's role has changed on the server, so the details are set up again from
            // the team ID, provided that both the panel and the ID are there.
            const Ref<DetailsPanel::TeamDetailsPanel> details = Details();
            if (const auto teamId = teams.TeamID(); details && teamId) {
                details->Initialize(*teamId);
            }
            Warn("Team/Warning/Demoted");
        } else if (ErrorCodes::IsReasonOf(answer.error, ErrorCodes::NO_INTERNET_CONNECTION)) {
            Warn("CheckYourConnection");
        } else if (ErrorCodes::IsReasonOf(answer.error, ErrorCodes::CANT_KICK_TEAM_MEMBER_WHEN_EVENT_RUNS)) {
            Warn("InGameEvents/TeamJourney/Warning/CantKickTeamMemberWhenEventRuns");
        }
    }
    Signals::Common::Signal::SetInputState(true);
}

namespace DetailsPanel {

void MemberInteractionPanel::Describe(Fields& fields) {
    fields.Required("popOver", popOver);
    fields.Required("pinTransform", pinTransform);
    fields.Required("membersLayoutTransform", membersLayoutTransform);
    fields.Required("makeCoFounderButton", makeCoFounderButton);
    fields.Required("demoteCoFounderButton", demoteCoFounderButton);
    fields.Required("kickOutButton", kickOutButton);
    fields.Required("interactionPanelArrowTop", interactionPanelArrowTop);
    fields.Required("interactionPanelArrowBottom", interactionPanelArrowBottom);
    fields.Operation("PromoteCoLeader", [this] { StartAction(UpdateTeamMemberPanel::PanelPurpose::PromoteCoLeader); });
    fields.Operation("DemoteCoLeader", [this] { StartAction(UpdateTeamMemberPanel::PanelPurpose::DemoteCoLeader); });
    fields.Operation("KickOut", [this] { StartAction(UpdateTeamMemberPanel::PanelPurpose::KickMemberOut); });
}

// Hiding needs no row, since the one stored at opening gets its button back. Showing requires
// layoutItem, which is used without a test.
void MemberInteractionPanel::SetState(bool isActive, const Ref<MembersLayoutItem>& layoutItem) {
    if (!isActive) {
        node->SetActive(false);
        if (currentLayout) {
            currentLayout->EnableButton(true);
        }
        return;
    }
    node->SetActive(true);
    currentLayout = layoutItem;
    userPreviewInfo = layoutItem->UserPreviewInfo();
    // The row's button stays off while the pop-over is open, until the hiding branch turns it on
    // again.
    layoutItem->EnableButton(false);
    CloseOnTouchOutside();
    const auto viewer = ZubZorphServices::TeamService().UserPreviewInfo();
    // Without a preview of the viewer this is false, which hides both role buttons.
    const bool owner = viewer && viewer->userType == UserType::TeamOwner;
    kickOutButton->node->SetActive(true);
    // Depends on both roles: an owner sees this button for a Member and the demote button for a
    // CoFounder, never both at once.
    makeCoFounderButton->node->SetActive(owner && userPreviewInfo.userType == UserType::Member);
    demoteCoFounderButton->node->SetActive(owner && userPreviewInfo.userType == UserType::CoFounder);
    // The pop-over fits the buttons it shows, and is placed by its fitted height.
    Layout::RebuildNow(popOver);
    Place(layoutItem);
}

// Keeps the touch handler from outliving the visible pop-over, whichever way the component is
// disabled.
void MemberInteractionPanel::OnDisable() {
    StopListeningForTouches();
}

void MemberInteractionPanel::CloseOnTouchOutside() {
    // Ends an earlier listening first, so that calling this twice does not leave two of them
    // running.
    StopListeningForTouches();
    isListeningForTouches = true;
    InputHandler::Instance()->EnableInputDown(
        [this](Vec2 screenPoint) {
            // Each registration serves one touch. The flag is cleared before the touch is judged,
            // and a touch inside registers again below.
            StopListeningForTouches();
            const Rect area = popOver->WorldRect();
            // Scales the touch to the pop-over's area, 0 to 1 on each axis, and clamps the rest
            // onto the border. With an area from x 2 to 6, a touch at 3 gives 0.25 and counts as
            // inside on that axis, while one at 7 gives 1.25, is clamped to 1 and counts as
            // outside.
            const Vec2 inside = glm::clamp((Camera::ScreenToWorld(screenPoint) - area.min) / area.Size(), 0.0f, 1.0f);
            // Its border counts as outside.
            const bool isOutside = inside.x <= 0 || inside.x >= 1 || inside.y <= 0 || inside.y >= 1;
            if (isOutside) {
                SetState(false);
            } else {
                CloseOnTouchOutside();
            }
        },
        false, true, this);
}

void MemberInteractionPanel::StopListeningForTouches() {
    // The input handler is shared, so it is told to stop just when this pop-over has started
    // listening.
    if (isListeningForTouches) {
        isListeningForTouches = false;
        InputHandler::Instance()->DisableInputDown();
    }
}

void MemberInteractionPanel::Place(const Ref<MembersLayoutItem>& layoutItem) {
    // A pop still running from the last opening would go on changing the scale, and the world
    // rectangles below must be measured at full size.
    Tween::KillTarget(popOver);
    popOver->SetLocalScale(1);
    // Beside the row, below it in the upper half of the list and above it in the lower half, its pointer towards it.
    const Rect row = layoutItem->node->WorldRect();
    const Rect area = membersLayoutTransform->WorldRect();
    // Compares the centres, with y growing upwards: in a list from 0 to 10, a row from 7 to 8 has
    // its centre at 7.5, above 5, and is in the upper half. A row exactly in the middle counts as
    // lower.
    const bool upper = (row.min.y + row.max.y) / 2 > (area.min.y + area.max.y) / 2;
    pinTransform->SetSprite(upper ? interactionPanelArrowTop : interactionPanelArrowBottom);
    // A pop-over 200 high gives 112; the sign below puts the pointer at the top for an upper row
    // and at the bottom for a lower one.
    const float pinY = popOver->Size().y / 2 + PIN_OUTSIDE_EDGE;
    pinTransform->node->SetAnchoredPosition({pinTransform->node->AnchoredPosition().x, upper ? pinY : -pinY});
    // Half the pop-over plus half the pointer. With heights of 4 and 1 this is 2.5, so an upper
    // row whose lower edge is at 7 puts the pop-over at 4.5.
    const float reach = popOver->WorldRect().Size().y / 2 + pinTransform->node->WorldRect().Size().y / 2;
    const Vec2 at = popOver->Position();
    popOver->SetPosition({at.x, upper ? row.min.y - reach : row.max.y + reach});
    // Shrunk only after all measuring is done, as a scale of 0 would make the world sizes 0 too.
    popOver->SetLocalScale(0);
    Tween::Scale(popOver, Vec2(1), POP_SECONDS).SetEase(Ease::OutBack);
}

void MemberInteractionPanel::StartAction(UpdateTeamMemberPanel::PanelPurpose purpose) {
    // Closes the pop-over first, which also frees the row's button even if no menu is found below.
    SetState(false);
    const Ref<MenuUIController> menu = TheMenu();
    if (!menu) {
        return;
    }
    const Ref<TeamDetailsPanel> details = Details();
    const Ref<UpdateTeamMemberPanel> confirmation = menu->UpdateTeamMemberPanel().As<UpdateTeamMemberPanel>();
    // The commands run later, when the pop-over may already serve another row, so they carry their
    // own copy.
    const UserPreviewInfo member = userPreviewInfo;
    const bool onTeamTabs = menu->activeTabType == MenuTabType::Leaderboard || menu->activeTabType == MenuTabType::Team;
    CommandManager::PushCommandInSubFlow(Commands::BaseCommand::Create([details, onTeamTabs]() -> Task {
                                             if (!details) {
                                                 co_return;
                                             }
                                             if (onTeamTabs) {
                                                 // Reverses the SetAsFirstSibling of the
                                                 // confirmation's command below. Away from these tabs
                                                 // the details are reopened from the cached team
                                                 // instead, or left alone if none is cached.
                                                 details->node->SetAsLastSibling();
                                             } else if (const auto own = LocalData::CachedTeamDetailInfo()) {
                                                 details->PushReopen(*own);
                                             }
                                         }),
                                         false, true);
    CommandManager::PushCommandInSubFlow(
        Commands::PanelCommand::Create(confirmation,
                                       [details, confirmation, purpose, member, onTeamTabs]() -> Task {
                                           if (onTeamTabs && details) {
                                               details->node->SetAsFirstSibling();
                                           }
                                           if (confirmation) {
                                               confirmation->Initialize(purpose, member);
                                           }
                                           // Nothing is awaited here, but this statement makes the
                                           // lambda a coroutine, which its Task result needs.
                                           co_return;
                                       }),
        true, true);
}

} // namespace DetailsPanel
} // namespace Menu::UI::Team
