#pragma once

#include "engine/scene/component.h"
#include "game/events/offer_path_team/team_journey/team_journey_models.h"

class Image;
class TeamAvatarImage;
class Text;
class UserAvatarImage;

namespace InGameEvents {
class TeamJourney;
}

namespace InGameEvents::TeamJourneyEvent {

class RewardsField;

/// The team's name, avatar and total over the journey's bar.
class TeamProgressField : public Component {
public:
    void Describe(Fields& fields) override;

    void InitializeIdentity();
    Task InitializeProgress(Ref<TeamJourney> teamJourney);

private:
    void ShowCompletedText(bool withAnimation);

    Ref<RewardsField> rewardsField;
    Ref<Text> teamNameText;
    Ref<TeamAvatarImage> teamAvatarImage;
    Ref<Node> scoreArea;
    Ref<Text> teamCurrentScoreText;
    Ref<Text> teamMaxScoreText;
    Ref<Node> completedText;
};

/// A member's row: rank, avatar, name, contribution and, for contributors, the gift of the rank. Its look is that of
/// the list rows' catalog.
class RacerItemUI : public Component {
public:
    using UserScore = ZubZorphAPI::Models::TeamJourney::UserScore;

    void Describe(Fields& fields) override;

    void SetRacer(int rank, const UserScore& userDetails);
    const UserScore& GetRacer() const { return userDetails; }
    bool IsCurrentPlayer() const { return userDetails.IsCurrentPlayer(); }
    /// The content goes back into the row, if it was pinned elsewhere.
    void ResetContentPanelPosition();
    void ResetPoolObjects();
    Ref<Node> ContentPanel() const { return contentPanel; }

private:
    void SetBackgroundImage(bool isCurrentPlayer);
    void SetRankField(int rank);
    void SetAvatar();
    void SetRacerNameTextStyle(bool isCurrentPlayer);
    void SetScoreText(bool isCurrentPlayer);
    void SetReward(int rank, bool isEligibleForReward);
    void SetName();

    UserScore userDetails;
    Ref<Node> contentPanel;
    Ref<Text> playerNameText;
    Ref<Text> scoreText;
    Ref<UserAvatarImage> userAvatarImage;
    Ref<Text> rankText;
    Ref<Image> rankTextBackgroundImage;
    Ref<Node> uiShiny;
    Ref<Image> backgroundImage;
    Ref<Image> scoreBackgroundImage;
    Ref<Node> rewardParent;
    /// Reward icons taken from the pool of flying items.
    std::vector<Ref<Node>> poolObjects;
};

} // namespace InGameEvents::TeamJourneyEvent
