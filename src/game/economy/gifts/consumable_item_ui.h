#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "game/economy/gifts/gift_types.h"

class Image;
class Text;

/// An icon with an amount, for fixed places in a screen.
class ConsumableItemUI : public Component {
public:
    void Describe(Fields& fields) override;

    /// The count of a life is a number of seconds.
    void SetUI(Gifts::ConsumableItemType itemType, int count, const Sprite& sprite);

    /// True until it shows an item.
    bool isAvailable = true;

private:
    Ref<Image> icon;
    Ref<Text> amount;
};
