#pragma once

#include "engine/scene/component.h"
#include "game/events/races/weekly_contest/weekly_contest.h"

class CustomButton;
class Image;
class Text;
class UserAvatarImage;

namespace Gifts::UI {
class GiftChestUI;
}

namespace InGameEvents::WeeklyContestEvent {

/// A compact racer row of the weekly contest: place, avatar, name and score, with the reward of the place as a chest
/// or a box. Its look comes from the list rows' catalog. Names are other players' words, drawn as they are.
class RacerItemUI : public Component {
public:
    void Describe(Fields& fields) override;

    /// At a 1-based place.
    virtual void SetRacer(int rank, std::shared_ptr<Racer> shown);
    virtual void SetRankField(int rank);
    void SetBackgroundImage(bool isCurrentPlayer);
    void SetScoreText(bool isCurrentPlayer);
    void SetAvatar();
    void SetName();
    void SetRacerNameTextStyle(bool isCurrentPlayer);
    void SetReward(int rank);
    const std::shared_ptr<Racer>& GetRacer() const { return racer; }
    void ResetContentPanelPosition();

protected:
    Ref<InGameEvents::WeeklyContest> Contest();

    std::shared_ptr<Racer> racer;
    Ref<Node> contentPanel;
    Ref<Text> playerNameText;
    /// Names longer than 10 characters are cut to 9 and a ".".
    bool shortenName = false;
    Ref<Text> scoreText;
    Ref<UserAvatarImage> userAvatarImage;
    Ref<Text> rankText;
    Ref<Image> rankTextBackgroundImage;
    Ref<Node> uiShiny;
    Ref<Image> backgroundImage;
    Ref<Image> scoreBackgroundImage;
    Ref<Node> rewardParent;
    Ref<Gifts::UI::GiftChestUI> chestReward;
    Ref<CustomButton> packageReward;

private:
    Ref<InGameEvents::WeeklyContest> weeklyContest;
};

/// The row of the contest's bar under the level's details: the place as a bare number, and no reward.
class BarRacerItemUI : public RacerItemUI {
public:
    void SetRacer(int rank, std::shared_ptr<Racer> shown) override;
    void SetRankField(int rank) override;
};

} // namespace InGameEvents::WeeklyContestEvent
