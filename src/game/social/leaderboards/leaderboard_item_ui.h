#pragma once

#include "engine/scene/component.h"
#include "game/server/transport/models/leaderboard_models.h"

class CustomButton;
class Image;
class TeamAvatarImage;
class Text;
class UserAvatarImage;

namespace Social::Leaderboards {

/// Explains a bonus score beside its field: how the bonus levels are won, or from which level they open.
void ShowBonusScoreTooltip(const Ref<Node>& bonusScoreField, const Ref<Node>& reference);

/// One row of a ranking: the place, the score with its bonus, the avatar and the name. Its look follows the list-row
/// catalog, yellow for the player's own row. Every visible part lies under `backgroundImage`, so that hiding it leaves
/// a blank slot. Names are other players' words, drawn as they are, never as markup.
class ItemUI : public Component {
public:
    /// Rows past this show it with a plus when they are the player's own.
    static constexpr int MAX_RANK_ON_LEADERBOARD = 9999;
    static constexpr int TEAM_CAPACITY = 50;
    /// The bonus levels open this far past the authored ones.
    static constexpr int BONUS_LEVELS_OFFSET = 8000;

    /// A score in the general form of a number: whole ones as plain digits, however large, without grouping.
    static std::string ScoreText(double score);

    void Describe(Fields& fields) override;

    virtual bool IsCurrent() const = 0;
    /// Rows of another kind of item are left as they are.
    virtual void Initialize(const std::shared_ptr<ZubZorphAPI::Models::LeaderboardItem>& shown, int rank) = 0;
    virtual void SetTeamName(const std::string& name) = 0;

    const std::shared_ptr<ZubZorphAPI::Models::LeaderboardItem>& Item() const { return item; }
    Ref<CustomButton> Button() const { return button; }

    /// Hides the row's look while it keeps its place.
    void SetState(bool isActive);
    void SetScore(double score, bool highlighted);
    void SetBonusScore(double score, bool highlighted);
    void SetRank(int rank);
    void SetTeamAvatar(std::optional<int> avatarId);
    void SetBackgroundImage(bool highlighted);
    void RegisterButtonClick(Action action, bool disableClickPunch);
    void SetButtonState(bool isEnabled);
    /// In the parent's anchored units.
    float TopPosition() const;
    float BottomPosition() const;

protected:
    void Start() override;

    std::shared_ptr<ZubZorphAPI::Models::LeaderboardItem> item;
    Ref<Image> backgroundImage;
    Ref<CustomButton> button;
    Ref<Text> scoreLabelText;
    Ref<Text> scoreText;
    Ref<Node> bonusScoreField;
    Ref<Text> bonusScoreText;
    Ref<Image> bonusScoreBackgroundImage;
    Ref<CustomButton> bonusScoreButton;
    Ref<Text> rankText;
    Ref<Image> rankTextBackgroundImage;
    Ref<TeamAvatarImage> teamAvatarImage;
    Ref<Text> teamNameText;

private:
    void ShowBonusTooltip();
};

/// A player's row, with the player's team beneath the name.
class PlayerItemUI : public ItemUI {
public:
    void Describe(Fields& fields) override;

    bool IsCurrent() const override;
    bool IsCurrentTeam() const;
    void Initialize(const std::shared_ptr<ZubZorphAPI::Models::LeaderboardItem>& shown, int rank) override;
    void SetTeamName(const std::string& name) override;
    std::shared_ptr<ZubZorphAPI::Models::LeaderboardUserItem> Player() const;

private:
    void SetUserName();
    void SetUserAvatar();
    void SetTeam();

    Ref<UserAvatarImage> userAvatarImage;
    Ref<Text> userNameText;
    Ref<Node> teamField;
};

/// A team's row, with its members out of the most a team holds.
class TeamItemUI : public ItemUI {
public:
    void Describe(Fields& fields) override;

    bool IsCurrent() const override;
    void Initialize(const std::shared_ptr<ZubZorphAPI::Models::LeaderboardItem>& shown, int rank) override;
    void SetTeamName(const std::string& name) override;
    void SetCapacity(int capacity);
    std::shared_ptr<ZubZorphAPI::Models::LeaderboardTeamItem> Team() const;

private:
    Ref<Text> capacityText;
    Ref<Image> capacityBackgroundImage;
};

} // namespace Social::Leaderboards
