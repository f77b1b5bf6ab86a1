#pragma once

#include "engine/core/named_enum.h"
#include "engine/scene/component.h"
#include "game/server/transport/models/team_models.h"

class CustomButton;
class Text;
class TeamAvatarImage;

class MenuUIController;

namespace Menu::UI {
class TopBar;
}

class ScrollView;

namespace Menu::UI::Team {

class InnerPanel;

/// The menu of the running scene, when there is one.
Ref<MenuUIController> TheMenu();

/// Public teams of the player's country that have a seat and let the player in at the player's level.
ZubZorphAPI::Models::GetTeamsListRequest JoinableTeamsFilter();
/// Public teams of this name, anywhere.
ZubZorphAPI::Models::GetTeamsListRequest NameSearchFilter(const std::string& teamName);

/// The team tab lists teams in long rows, the search pop-up in short ones.
NAMED_ENUM(TeamsLayoutItemType, Short = 0, Long = 1);

struct TeamsLayoutItemTemplate {
    void Describe(Fields& fields);

    TeamsLayoutItemType type = TeamsLayoutItemType::Short;
    float teamNameWidth = 0;
    float capacityWidth = 0;
};

/// One team in a list: its avatar, name and members out of the limit, and a button that opens its details.
class TeamsLayoutItem : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize(const ZubZorphAPI::Models::TeamInfo& info, TeamsLayoutItemType type,
                    std::function<void(int)> callback);
    void SetInfo(const ZubZorphAPI::Models::TeamInfo& info);
    int ID() const { return teamInfo.teamId; }

private:
    void SetViewButton(std::function<void(int)> callback);
    /// The name and the capacity box take the widths of the row's kind.
    void OptimizeUI(TeamsLayoutItemType type);

    ZubZorphAPI::Models::TeamInfo teamInfo;
    Ref<TeamAvatarImage> teamAvatarImage;
    Ref<Text> teamNameText;
    Ref<Text> teamCapacityText;
    Ref<CustomButton> viewButton;
    Ref<Node> capacityTransform;
    std::vector<TeamsLayoutItemTemplate> templates;
};

/// A column of pooled team rows.
class TeamsLayout : public Component {
public:
    void Describe(Fields& fields) override;

    void SetState(bool isActive, TeamsLayoutItemType type = TeamsLayoutItemType::Long,
                  std::function<void(int)> callback = {}, const std::vector<ZubZorphAPI::Models::TeamInfo>& infos = {});
    void RefreshTeamLayoutItem(const ZubZorphAPI::Models::TeamDetailInfo& info);
    void ResetInnerItems();

private:
    /// A new list starts at its top, whatever the last one was scrolled to.
    void ResetAlignment();

    Ref<Node> parentTransform;
    std::vector<Ref<TeamsLayoutItem>> layoutItems;
    Ref<ScrollView> scrollArea;
};

/// Team browsing for a player without a team: the joinable teams of the player's country and level.
class TeamContentPanel : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize();
    void SetState(bool isActive) { node->SetActive(isActive); }
    /// Browsing starts again at the list.
    void ResetSelectedTabIndex();
    void RefreshContentPanel(int selectedTabIndex);
    TaskOf<std::optional<ZubZorphAPI::Models::GetTeamsListResult>> ShowAvailableTeams();
    /// Always asks afresh, and leaves the joinable teams kept as they were.
    TaskOf<ZubZorphAPI::Models::GetTeamsListResult> ShowTeams(std::string teamName);
    /// A list that arrives after its tab was left is dropped.
    void SetTeamsLayoutState(bool isActive, std::optional<int> targetTabIndex,
                             const std::vector<ZubZorphAPI::Models::TeamInfo>& infos = {});
    void ShowTeamDetails(int teamId);
    void SetLoadingImageState(bool isActive);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTeamInfosRefreshed(const ZubZorphAPI::Models::TeamDetailInfo& info);

    bool isInitialized = false;
    Ref<TopBar> topBar;
    std::vector<Ref<InnerPanel>> innerPanels;
    Ref<TeamsLayout> teamsLayout;
    Ref<Node> loadingImage;
    Ref<Node> noResultField;
    std::optional<ZubZorphAPI::Models::GetTeamsListResult> cachedResult;
    bool waitingForAvailableTeamsResult = false;
};

} // namespace Menu::UI::Team
