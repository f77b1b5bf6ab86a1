#pragma once

#include "engine/assets/prefab.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class GiftArea;
class Image;
class Text;
class UserAvatarImage;

namespace Gifts {
class Gift;
}

namespace InGameEvents {

/// A place in an event's standings: the first three on their medals, any other as a bare number.
struct PlaceMark {
    void Describe(Fields& fields);
    void Show(int place) const;

    Ref<Text> number;
    Ref<Image> medal;
    /// Of the first place, the second and the third.
    std::vector<Sprite> medals;
};

/// What a row of the standings shows of one racer.
struct RacerStanding {
    int place = 0;
    std::string name;
    int score = 0;
    std::optional<int> avatarId;
    bool isPlayer = false;
};

/// One racer of an event's standings, as a row of a list or a place on the podium. The player's own row takes its own
/// card.
class RacerRowView : public Component {
public:
    void Describe(Fields& fields) override;
    void Set(const RacerStanding& standing);

private:
    PlaceMark place;
    Ref<Text> nameText;
    Ref<Text> scoreText;
    Ref<UserAvatarImage> avatar;
    Ref<Image> card;
    Sprite playerCard;
    Sprite otherCard;
};

/// The first three of a race on their steps; a step without a racer stays empty.
class Podium : public Component {
public:
    void Describe(Fields& fields) override;
    /// The standings from the first place on; those after the third are not shown.
    void Set(const std::vector<RacerStanding>& standings);

private:
    /// Of the first place, the second and the third.
    std::vector<Ref<RacerRowView>> places;
};

/// What a place earns at the end of an event.
class PlaceRewardRow : public Component {
public:
    void Describe(Fields& fields) override;
    void Set(int placeNumber, std::shared_ptr<Gifts::Gift> gift);
    /// Gives the gift's pictures back to their pools.
    void Reset();

private:
    PlaceMark place;
    Ref<GiftArea> giftArea;
};

/// The rewards of an event by place, a row for each from the first.
class PlaceRewardList : public Component {
public:
    void Describe(Fields& fields) override;
    /// Replaces the rows.
    void Initialize(const std::vector<std::shared_ptr<Gifts::Gift>>& gifts);

private:
    Prefab rowPrefab;
    Ref<Node> rows;
};

} // namespace InGameEvents
