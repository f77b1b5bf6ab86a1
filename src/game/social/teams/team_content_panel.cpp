/*
 * Fills the team tab with a list of teams and opens the details of the one the player taps. A tab
 * change from the top bar reaches RefreshContentPanel, which clears the view and, on tab 0, starts
 * a request. The answer passes through SetTeamsLayoutState, which compares tabs, to a layout that
 * builds its rows from the object pool. Team updates that arrive later patch both the kept result
 * and the visible row, so no new request is needed.
 */
#include "game/social/teams/team_content_panel.h"

#include "engine/animation/tween.h"
#include "engine/text/text.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/menu/widgets/top_bar.h"
#include "game/server/services/avatar_service.h"
#include "game/server/services/team_service.h"
#include "game/server/transport/local_data.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/social/avatars/avatar_image.h"
#include "game/social/teams/create_team_panel.h"
#include "game/social/teams/team_details_panel.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/tweens/tween_functions.h"

REGISTER_TYPE(Menu::UI::Team::TeamsLayoutItem);
REGISTER_TYPE(Menu::UI::Team::TeamsLayout);
REGISTER_TYPE(Menu::UI::Team::TeamContentPanel);

using namespace ZubZorphAPI::Models;

namespace Menu::UI::Team {

// Gives null when the game manager, the menu controller or its UI controller is absent, so callers
// test the result before using it.
Ref<MenuUIController> TheMenu() {
    const Ref<MenuController> menu = GameManager::Instance() ? GameManager::Instance()->menuController : nullptr;
    return menu ? menu->menuUIController : nullptr;
}

void TeamsLayoutItemTemplate::Describe(Fields& fields) {
    fields.Required("type", type);
    fields("teamNameWidth", teamNameWidth);
    fields("capacityWidth", capacityWidth);
}

void TeamsLayoutItem::Describe(Fields& fields) {
    fields.Required("teamAvatarImage", teamAvatarImage);
    fields.Required("teamNameText", teamNameText);
    fields.Required("teamCapacityText", teamCapacityText);
    fields.Required("viewButton", viewButton);
    fields.Required("capacityTransform", capacityTransform);
    // Templates are optional, unlike the parts above; OptimizeUI copes with an empty list.
    fields("templates", templates);
}

void TeamsLayoutItem::Initialize(const TeamInfo& info, TeamsLayoutItemType type, std::function<void(int)> callback) {
    SetInfo(info);
    SetViewButton(std::move(callback));
    OptimizeUI(type);
}

void TeamsLayoutItem::SetViewButton(std::function<void(int)> callback) {
    // A pooled row may still carry the handler of its last use, so that goes first.
    viewButton->RemoveAllListeners();
    // The id is read from teamInfo at the click, not stored in the handler, so it follows a later
    // SetInfo. The callback must not be empty, because calling an empty std::function throws.
    viewButton->SetOnClick(this, [this, callback = std::move(callback)] { callback(teamInfo.teamId); });
}

void TeamsLayoutItem::OptimizeUI(TeamsLayoutItemType type) {
    const auto look = std::ranges::find(templates, type, &TeamsLayoutItemTemplate::type);
    // A row kind without a template keeps the widths the row already has.
    if (look == templates.end()) {
        return;
    }
    // Only the width comes from the template; the height is read back and written unchanged.
    capacityTransform->SetSizeDelta({look->capacityWidth, capacityTransform->SizeDelta().y});
    teamNameText->node->SetSizeDelta({look->teamNameWidth, teamNameText->node->SizeDelta().y});
}

// Also refreshes a row that is already on screen, so it leaves the button and the widths alone.
void TeamsLayoutItem::SetInfo(const TeamInfo& info) {
    teamInfo = info;
    teamAvatarImage->Initialize(info.teamAvatar);
    teamNameText->SetText(info.teamName);
    // The limit is the game's, whatever the team says of itself.
    teamCapacityText->SetText(std::to_string(info.memberCount) + "/" +
                              std::to_string(DetailsPanel::TeamDetailsPanel::TEAM_MAX_MEMBER_COUNT));
}

void TeamsLayout::Describe(Fields& fields) {
    fields.Required("parentTransform", parentTransform);
    fields.Required("scrollArea", scrollArea);
}

void TeamsLayout::SetState(bool isActive, TeamsLayoutItemType type, std::function<void(int)> callback,
                           const std::vector<TeamInfo>& infos) {
    node->SetActive(isActive);
    // Hiding gives the rows back to the pool, and the remaining arguments are ignored. That is why
    // they can have defaults.
    if (!isActive) {
        ResetInnerItems();
        return;
    }
    // Scrolling stays off while rows are swapped; ResetAlignment turns it on again.
    scrollArea->SetEnabled(false);
    ResetInnerItems();
    for (const TeamInfo& info : infos) {
        const auto row = ObjectPoolController::Instance()->GetObject<TeamsLayoutItem>(ObjectType::TeamsLayoutItem);
        row->node->SetParent(parentTransform, false);
        row->node->SetLocalScale(1);
        // Each row gets its own copy of the callback, since the row moves its copy into the click
        // handler.
        row->Initialize(info, type, callback);
        layoutItems.push_back(row);
    }
    ResetAlignment();
}

void TeamsLayout::ResetAlignment() {
    scrollArea->SetEnabled(true);
    scrollArea->StopMovement();
    // The rebuild comes before the scroll position is set, because a normalized position depends
    // on the height of the content. Position 1 is the top.
    Layout::RebuildNow(parentTransform);
    scrollArea->SetVerticalNormalizedPosition(1);
}

// Updates the first row with this id and stops; an id that is not listed changes nothing.
void TeamsLayout::RefreshTeamLayoutItem(const TeamDetailInfo& info) {
    for (const Ref<TeamsLayoutItem>& row : layoutItems) {
        if (row && row->ID() == info.teamId) {
            row->SetInfo(ToTeamInfo(info));
            return;
        }
    }
}

void TeamsLayout::ResetInnerItems() {
    for (const Ref<TeamsLayoutItem>& row : layoutItems) {
        if (row) {
            ObjectPoolController::Instance()->ResetObject(row);
        }
    }
    // Forgetting the rows keeps a second call from returning the same ones to the pool twice.
    layoutItems.clear();
}

void TeamContentPanel::Describe(Fields& fields) {
    fields.Required("topBar", topBar);
    fields.Required("innerPanels", innerPanels);
    fields.Required("teamsLayout", teamsLayout);
    fields.Required("loadingImage", loadingImage);
    fields.Required("noResultField", noResultField);
}

// Both subscriptions last only while the panel is enabled, so a disabled panel reacts to neither
// tab changes nor team updates.
void TeamContentPanel::OnEnable() {
    topBar->OnTabIndexChanged.Subscribe(this, [this](int tab) { RefreshContentPanel(tab); });
    ZubZorphServices::TeamService().OnTeamInfosReceived.Subscribe(
        this, [this](const TeamDetailInfo& info) { OnTeamInfosRefreshed(info); });
}

void TeamContentPanel::OnDisable() {
    topBar->OnTabIndexChanged.Unsubscribe(this);
    ZubZorphServices::TeamService().OnTeamInfosReceived.Unsubscribe(this);
}

void TeamContentPanel::Initialize() {
    if (!isInitialized) {
        ZubZorphServices::AvatarService().GetTeamAvatarDetails();
        isInitialized = true;
        // The index is emptied so that tab 0 is selected from a state with no tab. This branch
        // does not call RefreshContentPanel itself; that runs from the tab handler.
        topBar->selectedTabIndex.reset();
        topBar->SetSelectedTabIndex(0);
    } else if (topBar->selectedTabIndex) {
        RefreshContentPanel(*topBar->selectedTabIndex);
    }
}

void TeamContentPanel::ResetSelectedTabIndex() {
    // Before the first Initialize it is enough to empty the index, as Initialize selects tab 0
    // itself.
    if (isInitialized) {
        topBar->SetSelectedTabIndex(0);
    } else {
        topBar->selectedTabIndex.reset();
    }
}

// The index must lie within innerPanels: the loop tolerates another value by hiding every panel,
// but at() throws.
void TeamContentPanel::RefreshContentPanel(int selectedTabIndex) {
    SetLoadingImageState(false);
    teamsLayout->SetState(false);
    noResultField->SetActive(false);
    for (int index = 0; index < std::ssize(innerPanels); ++index) {
        innerPanels[index]->node->SetActive(index == selectedTabIndex);
    }
    // With the menu on another tab the panels are switched but not initialized, and no request
    // goes out.
    if (TheMenu() && TheMenu()->activeTabType == MenuTabType::Team) {
        innerPanels.at(selectedTabIndex)->Initialize(this);
        if (selectedTabIndex == 0) {
            // The list is asked for again every time it is shown.
            ShowAvailableTeams();
        }
    }
}

TaskOf<GetTeamsListResult> TeamContentPanel::ShowTeams(std::string teamName) {
    const Ref<TeamContentPanel> self = this;
    // Remembers the tab the request belongs to, for the comparison when the answer arrives.
    const std::optional<int> requestTab = topBar->selectedTabIndex;
    SetLoadingImageState(true);
    GetTeamsListResult result = co_await ZubZorphServices::TeamService().GetTeamsList(NameSearchFilter(teamName), 1);
    // The panel can disappear while the request runs, so no member is touched before this test.
    if (!self) {
        co_return result;
    }
    SetLoadingImageState(false);
    if (result.Success()) {
        SetTeamsLayoutState(true, requestTab, result.items);
    } else if (ZubZorphServices::Instance()) {
        ZubZorphServices::Instance()->ChangeConnectionStatus(false);
    }
    co_return result;
}

void TeamContentPanel::SetTeamsLayoutState(bool isActive, std::optional<int> targetTabIndex,
                                           const std::vector<TeamInfo>& infos) {
    // Only showing is checked; hiding goes through. A list requested on tab 0 that arrives on tab
    // 1 is dropped. The first test also covers two empty indexes, which would compare as equal.
    if (isActive && (!topBar->selectedTabIndex || topBar->selectedTabIndex != targetTabIndex)) {
        return;
    }
    teamsLayout->SetState(isActive, TeamsLayoutItemType::Long, [this](int teamId) { ShowTeamDetails(teamId); }, infos);
}

GetTeamsListRequest JoinableTeamsFilter() {
    GetTeamsListRequest filter;
    filter.countryCode = LocalData::CountryCode();
    // The index counts from 0 and levels from 1, so index 9 asks for level 10.
    filter.requiredMinLevel = UserDataController::Instance()->shownLevelIndex + 1;
    filter.availableTeam = true;
    filter.attendType = AttendType::NoApprovalRequired;
    return filter;
}

GetTeamsListRequest NameSearchFilter(const std::string& teamName) {
    GetTeamsListRequest filter;
    filter.teamName = teamName;
    // Level 0 stands in place of the player's own level, and no country is set.
    filter.requiredMinLevel = 0;
    filter.availableTeam = false;
    filter.attendType = AttendType::NoApprovalRequired;
    return filter;
}

TaskOf<std::optional<GetTeamsListResult>> TeamContentPanel::ShowAvailableTeams() {
    // While a request is running, a second call sends none and returns the previous result, which
    // is empty before the first answer.
    if (waitingForAvailableTeamsResult) {
        co_return cachedResult;
    }
    const Ref<TeamContentPanel> self = this;
    const std::optional<int> requestTab = topBar->selectedTabIndex;
    waitingForAvailableTeamsResult = true;
    SetLoadingImageState(true);
    GetTeamsListResult result = co_await ZubZorphServices::TeamService().GetTeamsList(JoinableTeamsFilter(), 1);
    if (!self) {
        co_return result;
    }
    // Failed answers are kept too, replacing the earlier result.
    cachedResult = result;
    SetLoadingImageState(false);
    waitingForAvailableTeamsResult = false;
    if (result.Success()) {
        SetTeamsLayoutState(true, requestTab, result.items);
        // The message appears only for a successful but empty list while tab 0 is still selected.
        noResultField->SetActive(result.items.empty() && topBar->selectedTabIndex == 0);
    } else if (ZubZorphServices::Instance()) {
        ZubZorphServices::Instance()->ChangeConnectionStatus(false);
    }
    co_return cachedResult;
}

void TeamContentPanel::ShowTeamDetails(int teamId) {
    const Ref<MenuUIController> menu = TheMenu();
    if (!menu) {
        return;
    }
    const Ref<Panel> panel = menu->TeamDetailsPanel();
    // The command captures the panel and the id by value, so it does not depend on this object
    // when it runs.
    CommandManager::PushCommandInMainFlow(
        Commands::PanelCommand::Create(
            panel,
            [panel, teamId]() -> Task { return panel.As<DetailsPanel::TeamDetailsPanel>()->Initialize(teamId); }),
        true, true);
}

void TeamContentPanel::SetLoadingImageState(bool isActive) {
    loadingImage->SetActive(isActive);
    // Any running spin is stopped and the angle reset first, so repeated calls do not stack
    // animations.
    Tween::KillTarget(loadingImage);
    loadingImage->SetLocalRotation(0);
    if (isActive) {
        TweenFunctions::PlayLoadingAnimation(loadingImage, -200, 1);
    }
}

void TeamContentPanel::OnTeamInfosRefreshed(const TeamDetailInfo& info) {
    // The kept result is patched as well as the row, so a caller given cachedResult sees the new
    // data.
    if (cachedResult) {
        for (TeamInfo& team : cachedResult->items) {
            if (team.teamId == info.teamId) {
                team = ToTeamInfo(info);
            }
        }
    }
    teamsLayout->RefreshTeamLayoutItem(info);
}

} // namespace Menu::UI::Team
