#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "game/server/transport/models/team_journey_models.h"

class CustomSlider;
class Image;
class TeamAvatarImage;
class Text;
class UserAvatarImage;

namespace Gifts::UI {
class InteractableGiftChestUI;
}

namespace InGameEvents {
class TeamJourney;
}

namespace InGameEvents::TeamJourneyEvent {

/// Where the bar stands for a stage and the share of it that is done. Each of the N slices of the bar fills from
/// 0.09 to 0.09 + 0.515 / N past its start; the chests sit in the gaps.
float BarPosition(int stageCount, int stageIndex, float ratio);

/// The team's name, avatar and total, the bar with a chest for each stage, and the chests' claims.
class TeamProgressField : public Component {
public:
    void Describe(Fields& fields) override;

    void InitializeIdentity();
    Task InitializeProgress(Ref<TeamJourney> teamJourney);

private:
    Task InitializeRewards(Ref<TeamJourney> teamJourney, float duration);
    Task InitializeProgressBar(Ref<TeamJourney> teamJourney, float duration);
    Task SetProgress(Ref<TeamJourney> teamJourney, bool withAnimation, float duration);
    void InitializeIndicator(TeamJourney& teamJourney, int stageIndex);
    void SetClaimButtonState(int stageIndex, bool isActive, bool isShineEffectActive);
    void ClaimRewards(Ref<TeamJourney> teamJourney, int stageIndex);
    void SetChestMaterial(TeamJourney& teamJourney, int stageIndex);
    void ShowCompletedText(bool withAnimation);
    void UnlockPassedChests(TeamJourney& teamJourney);

    Ref<Text> teamNameText;
    Ref<TeamAvatarImage> teamAvatarImage;
    Ref<Node> scoreArea;
    Ref<Text> teamCurrentScoreText;
    Ref<Text> teamMaxScoreText;
    Ref<Node> completedText;
    /// One for each stage, in stage order.
    std::vector<Ref<Gifts::UI::InteractableGiftChestUI>> rewardIndicators;
    Ref<CustomSlider> progressBar;
    Ref<Image> progressBarBackgroundImage;
    Ref<Image> progressBarFillImage;
    Ref<Image> teamJourneyTokenImage;
};

/// A member's row: rank, avatar, name, contribution and, for contributors, the gift of the rank.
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
    Sprite playerBackground;
    Sprite otherBackground;
    Sprite playerScoreBackground;
    Sprite otherScoreBackground;
    /// Of the first ranks; later ones have none.
    std::vector<Sprite> rankBadges;
    /// Reward icons taken from the pool of flying items.
    std::vector<Ref<Node>> poolObjects;
};

} // namespace InGameEvents::TeamJourneyEvent
