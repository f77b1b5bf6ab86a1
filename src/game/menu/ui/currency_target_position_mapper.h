#pragma once

#include "engine/scene/component.h"
#include "game/economy/gifts/gift_items.h"

class GoldIndicator;
class LifeIndicator;
class PlayButtonArea;

/// Says where in the menu a collected reward flies to, by the tab that shows and by whether the store is open. The
/// answer may be empty.
class CurrencyTargetPositionMapper : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<Node> GetTarget(const std::shared_ptr<Gifts::IGameItem>& item) const;
    Ref<Node> GetTarget(Gifts::ConsumableItemType type) const;

private:
    Ref<Node> GetHomeTarget(Gifts::ConsumableItemType type) const;
    Ref<Node> GetTarget(InGameEvents::InGameEventType type) const;

    Ref<GoldIndicator> goldIndicator;
    Ref<LifeIndicator> lifeIndicator;
    Ref<PlayButtonArea> playButtonArea;
    Ref<Node> homeButton;
    Ref<Node> leaderboardButton;
};
