#pragma once

#include "engine/core/fields.h"

/// What rewards, prices and prizes are made of. The numbers of all these enumerations are stored and sent.
namespace Gifts {

NAMED_ENUM(ConsumableItemType, Life, Gold, HorizontalRocket, CrossRocket, Bomb, PopOne, PopArea, Shuffle, ExtraMoves,
           StreakVoucher, RewardMultiplier);
/// A time-based amount is a number of seconds of unlimited use.
NAMED_ENUM(ConsumableItemAmountType, CountBased, TimeBased);

NAMED_ENUM(CollectionSource, Unpacked, Box, Chest);
NAMED_ENUM(ChestMaterial, Default, Gold, Silver, Bronze);
NAMED_ENUM(ChestColor, Default, Purple, Pink, Blue);
NAMED_ENUM(ChestTexture, None, Star, Pentagon, Circle);
NAMED_ENUM(LockType, Default, Cat, Bone);
NAMED_ENUM(BoxType, Default, Red, Cream, Turquoise);
NAMED_ENUM(GiftBundleObjectState, Close, Open);
NAMED_ENUM(GiftBundleInteractableState, None, Claimable, Claimed);

/// The kinds of item that a view of a gift lists.
NAMED_ENUM(ItemTypeFilter, None = 0, ConsumableItem = 2, CollectableAvatar = 4, InGameEventToken = 8,
           InGameEventTokenMultiplier = 16, EnvironmentItemBuilder = 32, Everything = 62);
FLAG_OPERATORS(ItemTypeFilter);

/// How a gift is presented.
struct CollectionInfo {
    void Describe(Fields& fields);

    CollectionSource source = CollectionSource::Unpacked;
    ChestMaterial chestMaterial = ChestMaterial::Default;
    ChestColor chestColor = ChestColor::Default;
    ChestTexture chestTexture = ChestTexture::None;
    LockType chestLock = LockType::Default;
    BoxType boxType = BoxType::Default;
};

} // namespace Gifts
