#pragma once

#include "engine/core/named_enum.h"
#include "engine/render/sprite.h"
#include "game/server/transport/models/team_models.h"
#include "game/ui/panels/full_screen_panel.h"

class CustomButton;
class Image;
class ScrollView;
class Text;
class TeamAvatarImage;
class UserAvatarImage;

NAMED_ENUM(TeamUserType, OtherUser, CurrentUser);

/// One member of a team in the details: rank, avatar, name, role, level and, in the player's own team, helps.
class MembersLayoutItem : public Component {
public:
    /// The look of a place; the last one serves every place after it.
    struct UserRankTemplate {
        void Describe(Fields& fields);

        int rank = 1;
        /// The text style whose outline the number takes.
        std::string material;
        Color color;
        /// None for a place without a badge.
        Sprite backgroundImage;
    };

    /// The look of the player's own row, or of a team mate's.
    struct LayoutItemTemplate {
        void Describe(Fields& fields);

        TeamUserType teamUserType = TeamUserType::OtherUser;
        Color userNameColor;
        Sprite backgroundImage;
        Sprite helpsTextBackgroundImage;
        Color helpsTextColor;
        Color titleColor;
        Color userTypeTextColor;
    };

    void Describe(Fields& fields) override;

    void Initialize(int rank, const ZubZorphAPI::Models::UserPreviewInfo& member, bool myTeam);
    const ZubZorphAPI::Models::UserPreviewInfo& UserPreviewInfo() const { return userPreviewInfo; }
    bool IsCurrent() const;
    void EnableButton(bool enable);
    void AddClickEvent(std::function<void(Ref<MembersLayoutItem>)> callback);

protected:
    void Start() override;

private:
    void SetTemplate(bool isCurrentUser, bool hasZudOriv);
    void SetRank(int rank);
    void ShowBonusTooltip();

    ZubZorphAPI::Models::UserPreviewInfo userPreviewInfo;
    Ref<CustomButton> button;
    Ref<Image> backgroundImage;
    Ref<Image> userRankBackgroundImage;
    Ref<Text> userRankText;
    Ref<UserAvatarImage> userAvatar;
    Ref<Text> nicknameText;
    Ref<Node> userTypeArea;
    Ref<Node> leaderIcon;
    Ref<Text> userTypeText;
    Ref<Text> userScoreText;
    Ref<Text> userScoreTitleText;
    Ref<Node> bonusScoreField;
    Ref<Text> bonusScoreText;
    Ref<Image> bonusScoreBackgroundImage;
    Ref<CustomButton> bonusScoreButton;
    Ref<Node> helpsParent;
    Ref<Text> helpsTitleText;
    Ref<Image> helpsTextBackgroundImage;
    Ref<Text> helpsText;
    std::vector<UserRankTemplate> userRankTemplates;
    std::vector<LayoutItemTemplate> layoutItemTemplates;
};

namespace Menu::UI::Team::DetailsPanel {

class MemberInteractionPanel;

class MembersLayout : public Component {
public:
    void Describe(Fields& fields) override;

    void SetState(bool isActive, const ZubZorphAPI::Models::TeamDetailInfo& info);
    void ResetInnerItems();

private:
    Ref<MemberInteractionPanel> memberInteractionPanel;
    Ref<Node> parentTransform;
    /// Every team's members are shown from the top, whatever the last team was scrolled to.
    Ref<ScrollView> scrollRect;
    std::vector<Ref<MembersLayoutItem>> layoutItems;
};

/// One team whole: its values and its ranked members, with join or leave.
class TeamDetailsPanel : public FullScreenPanel {
public:
    /// How the team's activity reads.
    struct TeamActivityStyle {
        void Describe(Fields& fields);

        ZubZorphAPI::Models::TeamActivityType activityType = ZubZorphAPI::Models::TeamActivityType::Medium;
        Color faceColor;
        /// The text style whose outline the activity takes.
        std::string underlayColor;
    };

    static constexpr int TEAM_MAX_MEMBER_COUNT = 50;

    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    Task Initialize(int teamID);
    void Initialize(const ZubZorphAPI::Models::TeamDetailInfo& info);
    void Close(Action callback = {}, bool ignoreCommand = false) override;
    void ResetPanel() override {}

    void Join();
    void Leave();
    void Edit();
    /// Opens the panel again once the pop-ups ahead of it in the queue have closed, showing this record.
    void PushReopen(const ZubZorphAPI::Models::TeamDetailInfo& shown);
    TaskOf<ZubZorphAPI::Models::TeamDetailInfo> JoinAsync();

    /// Equal members keep no defined order.
    static void SortMembers(std::vector<ZubZorphAPI::Models::UserPreviewInfo>& users);

    ZubZorphAPI::Models::TeamDetailInfo teamDetailInfo;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetLoadingImageState(bool isActive);
    void OnCurrentTeamInfosChanged(const std::optional<ZubZorphAPI::Models::TeamDetailInfo>& team);

    Ref<MenuController> menuController;
    std::optional<ZubZorphAPI::Models::UserType> userType;
    Ref<TeamAvatarImage> teamAvatarImage;
    Ref<Text> teamNameText;
    Ref<Text> capacityText;
    Ref<Text> teamScoreText;
    Ref<Text> bonusScoreText;
    Ref<Text> requiredLevelText;
    Ref<Text> activityText;
    std::vector<TeamActivityStyle> teamActivityStyle;
    Ref<Text> teamTypeText;
    Ref<Text> descriptionText;
    Ref<CustomButton> joinButton;
    Ref<Node> leaveButton;
    Ref<Node> editButton;
    Ref<MembersLayout> membersLayout;
    Ref<Node> contentField;
    Ref<Node> loadingImage;
};

} // namespace Menu::UI::Team::DetailsPanel
