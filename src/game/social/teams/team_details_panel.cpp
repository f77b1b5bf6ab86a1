/*
 * Shows one team in full with its ranked members, and lets the player join, leave or edit it.
 * Loading by id fetches the team and hands it to the overload that fills the texts, picks the
 * buttons, sorts the members and passes them to MembersLayout, which builds pooled rows. Join,
 * Leave and Edit mostly work by queuing commands in the sub flow, where a command pushed later
 * runs earlier, so the order of the pushes matters. The team service's signal refills or closes
 * the panel when the player's own team changes. Input is locked during requests and must be
 * released on every way out.
 */
#include "game/social/teams/team_details_panel.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/core/clock.h"
#include "engine/text/text.h"
#include "engine/text/text_style.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/constants.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/services/team_service.h"
#include "game/server/transport/error_codes.h"
#include "game/server/transport/local_data.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/services/analytics/event_logger.h"
#include "game/social/avatars/avatar_image.h"
#include "game/social/leaderboards/leaderboard_item_ui.h"
#include "game/social/names/chosen_nickname.h"
#include "game/social/teams/edit_team_panel.h"
#include "game/social/teams/leave_team_panel.h"
#include "game/social/teams/member_actions.h"
#include "game/social/teams/team_content_panel.h"
#include "game/social/teams/team_removal.h"
#include "game/ui/catalogs/layout_item_catalog.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/messages/warning_message_text.h"
#include "game/ui/tweens/tween_functions.h"

#include <algorithm>

REGISTER_TYPE(MembersLayoutItem);
REGISTER_TYPE(Menu::UI::Team::DetailsPanel::MembersLayout);
REGISTER_TYPE(Menu::UI::Team::DetailsPanel::TeamDetailsPanel);

using namespace ZubZorphAPI::Models;

namespace {

void Warn(const char* key) {
    WarningMessageText::Warning(Phrases::Get(key));
}

} // namespace

void MembersLayoutItem::UserRankTemplate::Describe(Fields& fields) {
    fields("rank", rank);
    fields("material", material);
    fields("color", color);
    fields("backgroundImage", backgroundImage);
}

// The helps background and colour also style the bonus score, and titleColor serves both the score
// title and the helps title.
void MembersLayoutItem::LayoutItemTemplate::Describe(Fields& fields) {
    fields("teamUserType", teamUserType);
    fields("userNameColor", userNameColor);
    fields("backgroundImage", backgroundImage);
    fields("helpsTextBackgroundImage", helpsTextBackgroundImage);
    fields("helpsTextColor", helpsTextColor);
    fields("titleColor", titleColor);
    fields("userTypeTextColor", userTypeTextColor);
}

void MembersLayoutItem::Describe(Fields& fields) {
    fields.Required("button", button);
    fields.Required("backgroundImage", backgroundImage);
    fields.Required("userRankBackgroundImage", userRankBackgroundImage);
    fields.Required("userRankText", userRankText);
    fields.Required("userAvatar", userAvatar);
    fields.Required("nicknameText", nicknameText);
    fields.Required("userTypeArea", userTypeArea);
    fields.Required("leaderIcon", leaderIcon);
    fields.Required("userTypeText", userTypeText);
    fields.Required("userScoreText", userScoreText);
    fields.Required("userScoreTitleText", userScoreTitleText);
    fields.Required("bonusScoreField", bonusScoreField);
    fields.Required("bonusScoreText", bonusScoreText);
    fields.Required("bonusScoreBackgroundImage", bonusScoreBackgroundImage);
    fields.Required("bonusScoreButton", bonusScoreButton);
    fields.Required("helpsParent", helpsParent);
    fields.Required("helpsTitleText", helpsTitleText);
    fields.Required("helpsTextBackgroundImage", helpsTextBackgroundImage);
    fields.Required("helpsText", helpsText);
    fields.Required("userRankTemplates", userRankTemplates);
    fields.Required("layoutItemTemplates", layoutItemTemplates);
}

void MembersLayoutItem::Start() {
    // Set once here because the handler does not depend on which member the row holds, unlike the
    // row's main button.
    bonusScoreButton->SetOnClick(this, [this] { ShowBonusTooltip(); });
}

void MembersLayoutItem::ShowBonusTooltip() {
    const Ref<Node> parent = node->Parent();
    // The tooltip is given the node two levels above the row, or null when the row has no parent.
    Social::Leaderboards::ShowBonusScoreTooltip(bonusScoreField, parent ? parent->Parent() : nullptr);
}

// Reads the stored member, so it is meaningful only after Initialize has copied one in.
bool MembersLayoutItem::IsCurrent() const {
    return userPreviewInfo.userId == ZubZorphServices::UserID();
}

void MembersLayoutItem::EnableButton(bool enable) {
    button->SetInteractable(enable);
}

// Must follow Initialize, which removes the listeners and ends with the button disabled. The
// callback receives the tapped row itself.
void MembersLayoutItem::AddClickEvent(std::function<void(Ref<MembersLayoutItem>)> callback) {
    EnableButton(true);
    button->RemoveAllListeners();
    button->SetOnClick(this, [this, callback = std::move(callback)] { callback(this); });
}

void MembersLayoutItem::Initialize(int rank, const ZubZorphAPI::Models::UserPreviewInfo& member, bool myTeam) {
    // The row may come from the pool with the click handler of another member.
    button->RemoveAllListeners();
    userPreviewInfo = member;
    // A missing date means no pass, and a date equal to the current time already counts as
    // expired. Both sides are in UTC.
    const bool hasZudOriv = member.zudOrivExpireDate && *member.zudOrivExpireDate > Clock::UtcNow();
    userScoreText->SetText(std::to_string(member.shownScore.value_or(0)));
    // Zero or a negative bonus hides the whole field, so the text written next is then not seen.
    bonusScoreField->SetActive(member.bonusScore > 0);
    bonusScoreText->SetText(std::to_string(member.bonusScore));
    // Help counts are shown only to viewers who belong to this team.
    helpsParent->SetActive(myTeam);
    helpsText->SetText(std::to_string(member.userActivityScore.value_or(0)));
    // The highlight needs both membership of this team and a matching id, whereas the name and the
    // avatar below depend on the id alone.
    SetTemplate(myTeam && member.userId == ZubZorphServices::UserID(), hasZudOriv);
    if (member.userType == UserType::TeamOwner) {
        userTypeText->SetText(Phrases::Get("Team/Member/TeamOwner"));
    } else if (member.userType == UserType::CoFounder) {
        userTypeText->SetText(Phrases::Get("Team/Member/Coleader"));
    }
    // For a plain member no text was written above, so a pooled row may still hold an old title;
    // hiding the area keeps it out of sight.
    userTypeArea->SetActive(member.userType != UserType::Member);
    leaderIcon->SetActive(member.userType == UserType::TeamOwner);
    SetRank(rank);
    // Other players' names are shown as typed, never as markup.
    nicknameText->SetText(IsCurrent() ? LocalData::NickName() : member.nickName);
    // The player's own avatar, like the name, comes from this device rather than from the member
    // record, so the row agrees with the local choice.
    userAvatar->Initialize(IsCurrent() ? std::optional<int>(QZPlayerPrefs::GetInt(PlayerprefKeys::selectedAvatar))
                                       : member.userAvatar);
    // Rows start out untappable; MembersLayout enables those the viewer may act on by calling
    // AddClickEvent afterwards.
    EnableButton(false);
}

void MembersLayoutItem::SetTemplate(bool isCurrentUser, bool hasZudOriv) {
    const TeamUserType type = isCurrentUser ? TeamUserType::CurrentUser : TeamUserType::OtherUser;
    const auto look = std::ranges::find(layoutItemTemplates, type, &LayoutItemTemplate::teamUserType);
    // Without a template for this kind of user nothing below runs, and the name's outline,
    // gradient and shine also stay as they were.
    if (look == layoutItemTemplates.end()) {
        return;
    }
    backgroundImage->SetSprite(look->backgroundImage);
    // A pass holder's colour takes precedence over the template's. The constant has to be a
    // parsable colour, since the parsed result is dereferenced directly.
    nicknameText->SetColor(hasZudOriv ? *Color::Parse(Constants::ZUDORIV_TEXT_COLOR) : look->userNameColor);
    userTypeText->SetColor(look->userTypeTextColor);
    helpsTextBackgroundImage->SetSprite(look->helpsTextBackgroundImage);
    bonusScoreBackgroundImage->SetSprite(look->helpsTextBackgroundImage);
    userScoreTitleText->SetColor(look->titleColor);
    helpsTitleText->SetColor(look->titleColor);
    helpsText->SetColor(look->helpsTextColor);
    bonusScoreText->SetColor(look->helpsTextColor);
    // A holder of the season pass has the outline of the pass's golden name, which lets the gold read on cream.
    Menu::UI::LayoutItemCatalog::SetNameOutlineMaterial(nicknameText, hasZudOriv);
    // A holder's name runs from light to deep gold, as the game's gold figures do.
    nicknameText->SetGradient(hasZudOriv ? TextStyle::Named("gold").gradient : std::nullopt);
    Menu::UI::LayoutItemCatalog::SetNameSpacingAndShine(nicknameText, hasZudOriv);
}

void MembersLayoutItem::SetRank(int rank) {
    userRankText->SetText(std::to_string(rank));
    // back() below needs at least one template; without any, only the number is set.
    if (userRankTemplates.empty()) {
        return;
    }
    const auto look =
        std::ranges::find(userRankTemplates, std::min(rank, userRankTemplates.back().rank), &UserRankTemplate::rank);
    // A gap in the templates ends here: with ranks 1, 2 and 5, rank 3 finds no match and keeps the
    // colours the row had.
    if (look == userRankTemplates.end()) {
        return;
    }
    userRankText->SetColor(look->color);
    // The material field holds the name of a text style, from which only the outline colour is
    // used.
    userRankText->SetOutlineColor(TextStyle::Named(look->material).outlineColor);
    // A template without a picture hides the box, so a sprite left from an earlier rank does not
    // show.
    userRankBackgroundImage->node->SetActive(bool(look->backgroundImage));
    if (look->backgroundImage) {
        userRankBackgroundImage->SetSprite(look->backgroundImage);
    }
}

namespace Menu::UI::Team::DetailsPanel {

void MembersLayout::Describe(Fields& fields) {
    fields.Required("memberInteractionPanel", memberInteractionPanel);
    fields.Required("parentTransform", parentTransform);
    fields.Required("scrollRect", scrollRect);
}

void MembersLayout::SetState(bool isActive, const TeamDetailInfo& info) {
    // The interaction panel was opened for one of the current rows, so it closes before those rows
    // go back to the pool.
    memberInteractionPanel->SetState(false);
    node->SetActive(isActive);
    if (isActive) {
        scrollRect->StopMovement();
        scrollRect->SetVerticalNormalizedPosition(1);
    }
    // Runs for hiding and for showing alike, so a refresh never adds to the old rows.
    ResetInnerItems();
    if (!isActive) {
        return;
    }
    // The viewer's type is empty when the player is not in this team; then no row becomes tappable
    // and the help counts stay hidden.
    const std::optional<UserType> viewer = info.GetCurrentUserType();
    const bool myTeam = viewer.has_value();
    int rank = 0;
    for (const UserPreviewInfo& member : info.users) {
        const auto row = ObjectPoolController::Instance()->GetObject<MembersLayoutItem>(ObjectType::MembersLayoutItem);
        row->node->SetParent(parentTransform, false);
        row->node->SetLocalScale(1);
        // The rank is simply the place in the list, starting at 1, so the caller must sort the
        // users first. Members with equal scores still get different numbers.
        row->Initialize(++rank, member, myTeam);
        // Only a higher rank acts on a lower one.
        if (viewer && static_cast<int>(*viewer) < static_cast<int>(member.userType)) {
            row->AddClickEvent([panel = memberInteractionPanel](const Ref<MembersLayoutItem>& tapped) {
                panel->SetState(true, tapped);
            });
        }
        layoutItems.push_back(row);
    }
}

// Entries that have become null are skipped, and a call with no rows does nothing, so Close may
// call this after the list was already emptied.
void MembersLayout::ResetInnerItems() {
    for (const Ref<MembersLayoutItem>& row : layoutItems) {
        if (row) {
            ObjectPoolController::Instance()->ResetObject(row);
        }
    }
    layoutItems.clear();
}

void TeamDetailsPanel::TeamActivityStyle::Describe(Fields& fields) {
    fields("activityType", activityType);
    fields("faceColor", faceColor);
    // Despite its name this is looked up as a text style, and that style's outline colour is
    // applied.
    fields("underlayColor", underlayColor);
}

void TeamDetailsPanel::Describe(Fields& fields) {
    FullScreenPanel::Describe(fields);
    fields.Required("teamAvatarImage", teamAvatarImage);
    fields.Required("teamNameText", teamNameText);
    fields.Required("capacityText", capacityText);
    fields.Required("teamScoreText", teamScoreText);
    fields.Required("requiredLevelText", requiredLevelText);
    fields.Required("bonusScoreText", bonusScoreText);
    fields.Required("activityText", activityText);
    fields.Required("teamActivityStyle", teamActivityStyle);
    fields.Required("teamTypeText", teamTypeText);
    fields.Required("descriptionText", descriptionText);
    fields.Required("joinButton", joinButton);
    fields.Required("leaveButton", leaveButton);
    fields.Required("editButton", editButton);
    fields.Required("membersLayout", membersLayout);
    fields.Required("contentField", contentField);
    fields.Required("loadingImage", loadingImage);
    // The three actions are offered as named operations; of the buttons, only cancel gets a click
    // handler in this class.
    fields.Operation("Join", [this] { Join(); });
    fields.Operation("Leave", [this] { Leave(); });
    fields.Operation("Edit", [this] { Edit(); });
}

void TeamDetailsPanel::Initialize(Ref<MenuController> controller) {
    // The base class gets its copy before the controller is moved into the member; in the other
    // order it would receive a moved-from reference.
    FullScreenPanel::Initialize(controller);
    menuController = std::move(controller);
    cancelButton->SetOnClick(this, [this] { Close(); });
}

void TeamDetailsPanel::OnEnable() {
    FullScreenPanel::OnEnable();
    ZubZorphServices::TeamService().OnCurrentTeamInfosChanged.Subscribe(
        this, [this](const auto& team) { OnCurrentTeamInfosChanged(team); });
}

void TeamDetailsPanel::OnDisable() {
    // Undoes OnEnable in reverse order: the subscription goes first, the base class last.
    ZubZorphServices::TeamService().OnCurrentTeamInfosChanged.Unsubscribe(this);
    FullScreenPanel::OnDisable();
}

Task TeamDetailsPanel::Initialize(int teamID) {
    const Ref<TeamDetailsPanel> self = this;
    // Input stays locked until the answer has been handled, so the player cannot act on a
    // half-loaded panel.
    Signals::Common::Signal::SetInputState(false);
    SetLoadingImageState(true);
    // Hides the content so that the team shown before is not visible while the new one loads.
    contentField->SetActive(false);
    const TeamDetailInfo info = co_await ZubZorphServices::TeamService().GetTeamDetails(teamID);
    if (!self) {
        // The input state does not belong to the panel, so it is released even when the panel has
        // gone.
        Signals::Common::Signal::SetInputState(true);
        co_return;
    }
    // A successful answer without users is treated as a team that no longer exists and gets its
    // own warning; a failed request gets the general one. Both close the panel.
    if (info.Success() && !info.users.empty()) {
        contentField->SetActive(true);
        Initialize(info);
    } else {
        Warn(info.Success() ? "Team/Warning/NotExist" : "Warning/Unknown");
        Close();
    }
    SetLoadingImageState(false);
    Signals::Common::Signal::SetInputState(true);
}

void TeamDetailsPanel::SortMembers(std::vector<UserPreviewInfo>& users) {
    for (UserPreviewInfo& user : users) {
        // The sort key dereferences this value, so a missing score has to become 0 before sorting.
        user.userActivityScore = user.userActivityScore.value_or(0);
    }
    std::ranges::sort(users, [](const UserPreviewInfo& a, const UserPreviewInfo& b) {
        const auto key = [](const UserPreviewInfo& user) {
            // Scores are negated so that the highest comes first, and ties pass to the next field.
            // Scores 50 with bonus 5 and 50 with bonus 0 give (-50, -5, ...) and (-50, 0, ...), so
            // the first leads. The user type is not negated, so a higher rank wins a full tie on
            // scores. Members equal in all four may come in either order, as the sort is not
            // stable.
            return std::tuple(-user.shownScore.value_or(0), -user.bonusScore, -int(*user.userActivityScore),
                              int(user.userType));
        };
        return key(a) < key(b);
    });
}

void TeamDetailsPanel::Initialize(const TeamDetailInfo& info) {
    // The panel keeps its own copy; Join, Leave and Edit work from it later.
    teamDetailInfo = info;
    // Empty for a player who is not in this team, which is what the three buttons below depend on.
    userType = info.GetCurrentUserType();
    teamAvatarImage->Initialize(info.teamAvatar);
    teamNameText->SetText(info.teamName);
    descriptionText->SetText(info.description);
    capacityText->SetText(std::to_string(info.memberCount) + "/" + std::to_string(TEAM_MAX_MEMBER_COUNT));
    teamScoreText->SetText(std::to_string(info.teamScore));
    bonusScoreText->SetText(std::to_string(info.teamBonusScore));
    requiredLevelText->SetText(std::to_string(info.requiredMinLevel));
    teamTypeText->SetText(
        Phrases::Get(info.attendType != AttendType::NoApprovalRequired ? "Team/Private" : "Team/Public"));
    const TeamActivityType activity = info.teamActivityType.value_or(TeamActivityType::Medium);
    // The enum's own name is the phrase key, so renaming a value also changes which phrase is
    // looked up.
    activityText->SetText("*" + Phrases::Get(std::string(EnumName(activity))));
    // An activity without a style keeps the colours from the last team shown.
    if (const auto style = std::ranges::find(teamActivityStyle, activity, &TeamActivityStyle::activityType);
        style != teamActivityStyle.end()) {
        activityText->SetColor(style->faceColor);
        activityText->SetOutlineColor(TextStyle::Named(style->underlayColor).outlineColor);
    }
    joinButton->node->SetActive(!userType);
    leaveButton->SetActive(userType.has_value());
    // An empty type equals neither value, so outsiders do not see the button.
    editButton->SetActive(userType == UserType::TeamOwner || userType == UserType::CoFounder);
    // Sorts the stored copy, because info is const, and must come before the layout takes its
    // ranks from the order.
    SortMembers(teamDetailInfo.users);
    membersLayout->SetState(true, teamDetailInfo);
}

void TeamDetailsPanel::Close(Action callback, bool ignoreCommand) {
    // The rows go back to the pool before the base class closes the panel.
    membersLayout->ResetInnerItems();
    FullScreenPanel::Close(std::move(callback), ignoreCommand);
}

// The checks run in order and only the first that applies gives a warning. They use the team as
// last loaded, so the server can still refuse, and JoinAsync handles the same reasons again.
void TeamDetailsPanel::Join() {
    auto& teams = ZubZorphServices::TeamService();
    if (teamDetailInfo.memberCount >= TEAM_MAX_MEMBER_COUNT) {
        Warn("Team/Warning/FullCapacity");
    } else if (UserDataController::Instance()->shownLevelIndex + 1 < teamDetailInfo.requiredMinLevel) {
        Warn("Team/Warning/YourLevelIsNotEnough");
    } else if (teams.UserHasATeam()) {
        Warn("Warning/Team/AlreadyInATeam");
    } else if (ChosenNickname::IsChosen()) {
        // The returned task is not awaited; JoinAsync reports its own outcome to the player.
        JoinAsync();
    } else if (const Ref<MenuUIController> menu = TheMenu()) {
        // The nickname panel opens at once, and the join goes on only when the player confirmed a name there.
        const Ref<TeamDetailsPanel> self = this;
        // Pushed first, yet it runs after the name panel queued below. It brings the details back
        // to the front, and the name is tested again because the player may have closed that panel
        // without choosing one.
        CommandManager::PushCommandInSubFlow(Commands::BaseCommand::Create([self]() -> Task {
                                                 if (self) {
                                                     self->node->SetAsLastSibling();
                                                     if (ChosenNickname::IsChosen()) {
                                                         self->JoinAsync();
                                                     }
                                                 }
                                                 co_return;
                                             }),
                                             false, true);
        // Pushed last so that it opens first. Its task moves the details behind the other panels,
        // leaving the name panel visible.
        CommandManager::PushCommandInSubFlow(Commands::PanelCommand::Create(menu->UsernamePanel(),
                                                                            [self]() -> Task {
                                                                                if (self) {
                                                                                    self->node->SetAsFirstSibling();
                                                                                }
                                                                                co_return;
                                                                            }),
                                             true, true);
    }
}

// Shows the team again from a copy, without a new request. The lambda captures that copy by value,
// since the reference passed in may point into the panel's own data.
void TeamDetailsPanel::PushReopen(const TeamDetailInfo& shown) {
    const Ref<TeamDetailsPanel> self = this;
    CommandManager::PushCommandInSubFlow(Commands::PanelCommand::Create(self,
                                                                        [self, shown]() -> Task {
                                                                            if (self) {
                                                                                self->Initialize(shown);
                                                                            }
                                                                            co_return;
                                                                        }),
                                         false, true);
}

void TeamDetailsPanel::Leave() {
    const Ref<MenuUIController> menu = TheMenu();
    if (!menu) {
        return;
    }
    const Ref<TeamDetailsPanel> self = this;
    // This is the shared panel owned by the menu, cast to its real type so that the callback can
    // be set on it.
    const Ref<LeaveTeamPanel> leave = menu->LeaveTeamPanel().As<LeaveTeamPanel>();
    Commands::CommandTask leaveTask;
    // On these two tabs the details stay open beneath the leave panel; on others they are opened
    // again afterwards.
    if (menu->activeTabType == MenuTabType::Leaderboard || menu->activeTabType == MenuTabType::Team) {
        // Runs after the leave panel and brings the details to the front again if the player
        // stayed.
        CommandManager::PushCommandInSubFlow(Commands::BaseCommand::Create([self]() -> Task {
                                                 if (self) {
                                                     self->node->SetAsLastSibling();
                                                 }
                                                 co_return;
                                             }),
                                             false, true);
        leaveTask = [self, leave]() -> Task {
            if (self && leave) {
                self->node->SetAsFirstSibling();
                // Leaving also closes the details. The reference is tested when the callback runs,
                // as the panel may be gone by then.
                leave->OnLeaveCallback = [self] {
                    if (self) {
                        self->Close();
                    }
                };
            }
            co_return;
        };
    } else {
        // Off the team's own tabs the details come back afterwards, unless the player left.
        CommandManager::PushCommandInSubFlow(Commands::BaseCommand::Create([self]() -> Task {
                                                 // The test is made when the command runs, not when
                                                 // it is pushed, so it reflects the player's decision
                                                 // in the leave panel.
                                                 if (self && ZubZorphServices::TeamService().UserHasATeam()) {
                                                     self->PushReopen(self->teamDetailInfo);
                                                 }
                                                 co_return;
                                             }),
                                             false, true);
    }
    // Comes last so that the leave panel opens before the commands above. Off the team's own tabs
    // leaveTask is still empty, and the panel opens without preparation.
    CommandManager::PushCommandInSubFlow(Commands::PanelCommand::Create(leave, leaveTask), true, true);
}

void TeamDetailsPanel::Edit() {
    const Ref<MenuUIController> menu = TheMenu();
    if (!menu) {
        return;
    }
    const Ref<TeamDetailsPanel> self = this;
    const Ref<EditTeamPanel> edit = menu->EditTeamPanel().As<EditTeamPanel>();
    if (menu->activeTabType == MenuTabType::Leaderboard || menu->activeTabType == MenuTabType::Team) {
        // Here the details step back at once, not in a command's task as Leave does it.
        node->SetAsFirstSibling();
    } else {
        // Off the team's own tabs the details come back afterwards, with the team as the edit left it.
        CommandManager::PushCommandInSubFlow(Commands::PanelCommand::Create(self,
                                                                            [self]() -> Task {
                                                                                const auto own =
                                                                                    LocalData::CachedTeamDetailInfo();
                                                                                if (self && own) {
                                                                                    self->Initialize(*own);
                                                                                }
                                                                                co_return;
                                                                            }),
                                             false, true);
    }
    // Queued on every tab, and runs once the edit panel is done.
    CommandManager::PushCommandInSubFlow(Commands::BaseCommand::Create([self]() -> Task {
                                             if (self) {
                                                 self->node->SetAsLastSibling();
                                             }
                                             co_return;
                                         }),
                                         false, true);
    // Copied now so that the edit panel starts from the team as it was when the player chose to
    // edit, even if teamDetailInfo changes before the command runs.
    const TeamDetailInfo shown = teamDetailInfo;
    CommandManager::PushCommandInSubFlow(Commands::PanelCommand::Create(edit,
                                                                        [edit, shown]() -> Task {
                                                                            if (edit) {
                                                                                edit->Initialize(shown);
                                                                            }
                                                                            co_return;
                                                                        }),
                                         true, true);
}

TaskOf<TeamDetailInfo> TeamDetailsPanel::JoinAsync() {
    const Ref<TeamDetailsPanel> self = this;
    Signals::Common::Signal::SetInputState(false);
    const TeamDetailInfo answer = co_await ZubZorphServices::TeamService().SubmitToTeam(teamDetailInfo.teamId, true);
    // When the panel has gone the answer is not shown or stored, but input is still released and
    // the answer returned.
    if (self) {
        if (answer.Success()) {
            const Ref<MenuUIController> menu = TheMenu();
            // A player who joins from the leaderboard is taken to the team tab, and the command
            // manager is stopped before the switch.
            if (menu && menu->activeTabType == MenuTabType::Leaderboard) {
                CommandManager::Stop();
                menu->ChangeTab(MenuTabType::Team);
            }
            // Logged before teamDetailInfo is replaced, so the id is that of the team the player
            // asked to join.
            EventLogger::LogTeamActivity(EventLogger::TeamActivityLogType::JoinTeam, teamDetailInfo.teamId);
            teamDetailInfo = answer;
            Close();
        } else if (IsAboutRemoval(answer.error)) {
            ForgetRemovedTeam();
        } else if (ErrorCodes::IsReasonOf(answer.error, ErrorCodes::USER_NOT_MEET_TEAM_REQUIRED_LEVEL)) {
            Warn("Team/Warning/YourLevelIsNotEnough");
        } else if (ErrorCodes::IsReasonOf(answer.error, ErrorCodes::KICKED_FROM_TEAM_BEFORE)) {
            Warn("Team/Warning/KickedByLeaderBefore");
        } else if (ErrorCodes::IsReasonOf(answer.error, ErrorCodes::CAPACITY_IS_FULL)) {
            Warn("Team/Warning/FullCapacity");
        } else if (ErrorCodes::IsReasonOf(answer.error, ErrorCodes::NO_INTERNET_CONNECTION)) {
            Warn("CheckYourConnection");
        } else {
            Warn("Warning/Unknown");
        }
    }
    // Stands outside the test of self so that input returns on every path, whether the join
    // succeeded, failed or outlived the panel.
    Signals::Common::Signal::SetInputState(true);
    co_return answer;
}

// With a team and its data, the panel is refilled. Without a team, it closes only if the player
// was a member of the one shown, so someone browsing other teams keeps the page open. A team
// without data changes nothing.
void TeamDetailsPanel::OnCurrentTeamInfosChanged(const std::optional<TeamDetailInfo>& team) {
    if (ZubZorphServices::TeamService().UserHasATeam() && team) {
        Initialize(*team);
    } else if (!ZubZorphServices::TeamService().UserHasATeam() && teamDetailInfo.GetCurrentUserType()) {
        Close();
    }
}

void TeamDetailsPanel::SetLoadingImageState(bool isActive) {
    loadingImage->SetActive(isActive);
    // Stopping the old spin and resetting the angle comes before a new start, so loading twice in
    // a row leaves one animation running.
    Tween::KillTarget(loadingImage);
    loadingImage->SetLocalRotation(0);
    if (isActive) {
        TweenFunctions::PlayLoadingAnimation(loadingImage, -200, 1);
    }
}

} // namespace Menu::UI::Team::DetailsPanel
