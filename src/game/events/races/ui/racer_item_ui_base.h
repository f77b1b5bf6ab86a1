#pragma once

#include "engine/scene/component.h"
#include "game/events/races/racers/bot_race.h"

class Image;
class Text;
class UserAvatarImage;

namespace InGameEvents {

/// What the list rows of the races share: place, avatar, name and score, their look from the list rows' catalog.
/// Names are other players' words, drawn as they are. The content can move out of the row, to pin the player's row
/// to a list's edges.
class RacerItemUIBase : public Component {
public:
    void Describe(Fields& fields) override;

    virtual void SetRankField(int rank);
    void SetBackgroundImage(bool isCurrentPlayer);
    virtual void SetScoreText(bool isCurrentPlayer);
    void SetAvatar();
    void SetName();
    void SetRacerNameTextStyle(bool isCurrentPlayer);
    /// The player's row takes its content back, at the row's own place.
    void ResetContentPanelPosition();
    Ref<Node> ContentPanel() const { return contentPanel; }

protected:
    /// Takes a racer at a 1-based place and shows all but its name and reward: background, place, avatar, name
    /// style and score.
    void ShowRacer(int rank, std::shared_ptr<RacerSystem::BotRacer> shown);
    const RacerSystem::BotRacer& Shown() const { return *shownRacer; }
    void SetShown(std::shared_ptr<RacerSystem::BotRacer> shown) { shownRacer = std::move(shown); }
    const std::shared_ptr<RacerSystem::BotRacer>& ShownRecord() const { return shownRacer; }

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

private:
    std::shared_ptr<RacerSystem::BotRacer> shownRacer;
};

} // namespace InGameEvents
