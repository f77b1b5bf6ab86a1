#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/text/text_style.h"
#include "game/economy/gifts/gift.h"
#include "game/events/races/racers/bot_race.h"

class CustomButton;
class GiftArea;
class Image;
class Text;
class UserAvatarImage;

namespace InGameEvents {

/// One racer's row: the place, the avatar, the name and the score, and the gift of the place. Names are other
/// players' words, so they are drawn as they are, never as markup.
class RacerRow : public Component {
public:
    void Describe(Fields& fields) override;

    /// At a 1-based place; with a gift area, that place's gift. A tap on the gift opens its details, after
    /// `onGiftTapped` when there is one, within `reference`.
    void SetRacer(int place, std::shared_ptr<RacerSystem::BotRacer> shown, std::shared_ptr<Gifts::Gift> gift,
                  Action onGiftTapped = {}, Ref<Node> reference = nullptr);
    void SetScoreText();
    /// A race to a number of levels shows each score out of it, as "3/10".
    void SetScoreGoal(std::optional<int> goal) { scoreGoal = goal; }
    /// Gives the gift's objects back to their pools; the row keeps its racer.
    void ResetPoolObjects();
    const std::shared_ptr<RacerSystem::BotRacer>& Racer() const { return racer; }
    Ref<GiftArea> GetGiftArea() const { return giftArea; }
    Ref<CustomButton> Button() const { return button; }

private:
    void SetPlace(int place);
    void SetName();

    std::shared_ptr<RacerSystem::BotRacer> racer;
    Ref<Text> rankText;
    Ref<Image> rankBackground;
    Ref<Text> playerNameText;
    Ref<Text> scoreText;
    Ref<Image> backgroundImage;
    Ref<UserAvatarImage> avatar;
    Ref<GiftArea> giftArea;
    Ref<CustomButton> button;
    Ref<Node> goldenName;
    /// Cut longer names to this many characters, the last a "."; 0 for none.
    int shortenName = 0;
    std::optional<int> scoreGoal;
    Sprite playerBackground;
    Sprite otherBackground;
    std::vector<Sprite> placeBadges;
    /// Takes the row's card, place badge and text colours from the layout catalog of player lists instead.
    bool fromLayoutCatalog = false;
    Ref<Image> scoreBackground;
    /// The name's look when it is not golden, as the row was made.
    std::optional<TextStyle> plainNameStyle;
};

/// The race as a picture: a lane and a boat for each racer, which sails towards the finish line as its score grows.
/// The leader's boat is the one nearest the line, and each boat carries its place.
class RaceTrack : public Component {
public:
    void Describe(Fields& fields) override;

    /// The entries in their order; a boat keeps its racer, and its lane, for the race.
    void Show(const std::vector<std::shared_ptr<RacerSystem::BotRacer>>& racers, bool animate);

private:
    std::vector<Ref<Node>> boats;
    std::vector<std::shared_ptr<RacerSystem::BotRacer>> boatRacers;
    float startX = -380;
    float finishX = 360;
    /// A leader with fewer points than this is shown short of the line.
    int pointsToFinish = 12;
};

} // namespace InGameEvents
