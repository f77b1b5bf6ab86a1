#pragma once

#include "game/economy/flight/currency_object_controller.h"
#include "game/level/loop/pools/object_type.h"

/// Pooled pictures for every kind of item that a gift may hold.
namespace RewardPictures {

/// A currency object, an avatar or an environment builder, by the kind of the item; empty for any other.
Ref<Node> Make(const std::shared_ptr<Gifts::IGiftItem>& item, int templateIndex, const CurrencyObjectSetup& setup);
/// A pooled object placed as the setup says, for its feature to dress; nothing when that feature has no pool.
Ref<Node> TakeFromPool(ObjectType type, const CurrencyObjectSetup& setup);
/// Gives these, or any other pooled objects, back, and empties the list.
void GiveBack(std::vector<Ref<Node>>& pictures);

} // namespace RewardPictures
