/*
 * Finds the pictures of chests, boxes and locks, and the rewards of a collection type, by linear
 * search in lists read from data. A picture that is not found falls back to the first entry, while
 * a reward type that is not found gives an empty list.
 */
#include "game/economy/gifts/gift_catalogs.h"

#include "game/economy/gifts/gift_extensions.h"

REGISTER_TYPE(Gifts::GiftAssetCatalog);
REGISTER_TYPE(Gifts::GiftChestLockCatalog);
REGISTER_TYPE(Gifts::CommonGiftCollections);

namespace Gifts {

namespace {

// The list must not be empty, as `at(0)` throws then. The result refers into the list and is valid
// only as long as that entry is.
template <class Entry, class Test>
const Entry& FindOrFirst(const std::vector<Entry>& entries, Test matches) {
    const auto found = std::ranges::find_if(entries, matches);
    return found == entries.end() ? entries.at(0) : *found;
}

} // namespace

void ChestAsset::Describe(Fields& fields) {
    fields("material", material);
    fields("color", color);
    fields.Required("openedCoverSprite", openedCoverSprite);
    fields.Required("closedCoverSprite", closedCoverSprite);
    fields.Required("bodySprite", bodySprite);
}

void PackageAsset::Describe(Fields& fields) {
    fields("type", type);
    fields.Required("coverSprite", coverSprite);
    fields.Required("bodySprite", bodySprite);
    fields.Required("bodyBackSprite", bodyBackSprite);
    fields.Required("defaultSprite", defaultSprite);
}

void GiftAssetCatalog::Describe(Fields& fields) {
    fields.Required("chests", chests);
    fields.Required("packs", packs);
}

const ChestAsset& GiftAssetCatalog::GetAsset(ChestMaterial material, ChestColor color) const {
    // Material and color must both match. A chest of the right material in another color is not
    // preferred over the first entry.
    return FindOrFirst(chests, [&](const auto& chest) { return chest.material == material && chest.color == color; });
}

const PackageAsset& GiftAssetCatalog::GetAsset(BoxType boxType) const {
    return FindOrFirst(packs, [&](const auto& pack) { return pack.type == boxType; });
}

void LockAsset::Describe(Fields& fields) {
    fields("material", material);
    fields.Required("closedSprite", closedSprite);
    fields.Required("openSprite", openSprite);
}

void GiftChestLockAssets::Describe(Fields& fields) {
    fields("type", type);
    fields("locks", locks);
}

void GiftChestLockCatalog::Describe(Fields& fields) {
    fields.Required("lockCatalog", lockCatalog);
}

// Returns by value, since a shape without locks has no entry to refer to.
LockAsset GiftChestLockCatalog::GetAsset(ChestMaterial material, LockType lockType) const {
    const auto& locks = FindOrFirst(lockCatalog, [&](const auto& shape) { return shape.type == lockType; }).locks;
    // The locks are an optional field, so the list can be empty, and the fallback below would
    // throw on it.
    if (locks.empty()) {
        return {};
    }
    return FindOrFirst(locks, [&](const auto& lock) { return lock.material == material; });
}

void TypeBasedGiftCollectionItem::Describe(Fields& fields) {
    Gift::Describe(fields);
    fields("type", type);
}

void CommonGiftCollections::Describe(Fields& fields) {
    fields("collectionItems", collectionItems);
}

ConsumableItems CommonGiftCollections::GetGifts(GiftCollectionType type) const {
    const auto found = std::ranges::find(collectionItems, type, &TypeBasedGiftCollectionItem::type);
    if (found == collectionItems.end()) {
        return {};
    }
    // The list is copied on return but its pointers are shared, so the flag stays set on the
    // catalog's items. Setting it again on the next call changes nothing.
    Extensions::ActivateMultipliers(found->consumableItems);
    return found->consumableItems;
}

} // namespace Gifts
