/*
 * Fills a fixed icon and label pair from a reward type, a number and a sprite that the caller
 * supplies.
 */
#include "game/economy/gifts/consumable_item_ui.h"

#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/economy/gifts/gift_items.h"

using namespace Gifts;

REGISTER_TYPE(ConsumableItemUI);

void ConsumableItemUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("icon", icon);
    fields.Required("amount", amount);
}

void ConsumableItemUI::SetUI(ConsumableItemType itemType, int count, const Sprite& sprite) {
    // The item is temporary and serves only to format the number, which is a duration for a life
    // and a count for the rest.
    const auto item = itemType == ConsumableItemType::Life ? ConsumableItem::Timed(itemType, count)
                                                           : ConsumableItem::Counted(itemType, count);
    icon->SetSprite(sprite);
    amount->SetText(item->AmountString());
    isAvailable = false;
}
