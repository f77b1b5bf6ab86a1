#include "game/economy/gifts/consumable_item_data.h"

REGISTER_TYPE(Gifts::ConsumableItemData);
REGISTER_TYPE(Gifts::RewardMultiplierConsumableItemData);

void Gifts::ConsumableItemData::Describe(Fields& fields) {
    // "type" is taken: it names the class of a record.
    fields.Required("itemType", type);
    fields("code", code);
    fields.Required("icon_Main", icon_Main);
    fields.Required("icon_WithOut_Outline", icon_WithOut_Outline);
    fields.Required("miniIcon", miniIcon);
    fields("message", message);
    fields.Required("priority", priority);
}
