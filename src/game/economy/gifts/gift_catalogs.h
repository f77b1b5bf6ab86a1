#pragma once

#include "game/economy/gifts/gift.h"

namespace Gifts {

struct ChestAsset {
    void Describe(Fields& fields);

    ChestMaterial material = ChestMaterial::Default;
    ChestColor color = ChestColor::Default;
    Sprite openedCoverSprite;
    Sprite closedCoverSprite;
    Sprite bodySprite;
};

struct PackageAsset {
    void Describe(Fields& fields);

    BoxType type = BoxType::Default;
    Sprite coverSprite;
    Sprite bodySprite;
    Sprite bodyBackSprite;
    /// The whole box, closed.
    Sprite defaultSprite;
};

/// The pictures of chests and boxes. What it lacks looks like its first entry.
class GiftAssetCatalog : public Object {
public:
    void Describe(Fields& fields) override;

    const ChestAsset& GetAsset(ChestMaterial material, ChestColor color) const;
    const PackageAsset& GetAsset(BoxType boxType) const;

private:
    std::vector<ChestAsset> chests;
    std::vector<PackageAsset> packs;
};

struct LockAsset {
    void Describe(Fields& fields);

    ChestMaterial material = ChestMaterial::Default;
    Sprite closedSprite;
    Sprite openSprite;
};

/// One shape of lock in every material.
struct GiftChestLockAssets {
    void Describe(Fields& fields);

    LockType type = LockType::Default;
    std::vector<LockAsset> locks;
};

class GiftChestLockCatalog : public Object {
public:
    void Describe(Fields& fields) override;

    /// Falls back to the first shape, and in it to the first material. A shape without locks gives empty sprites.
    LockAsset GetAsset(ChestMaterial material, LockType lockType) const;

private:
    std::vector<GiftChestLockAssets> lockCatalog;
};

NAMED_ENUM(GiftCollectionType, FacebookLogin, FacebookLike, InstagramFollow);

class TypeBasedGiftCollectionItem : public Gift {
public:
    void Describe(Fields& fields) override;

    GiftCollectionType type = GiftCollectionType::FacebookLogin;
};

/// The rewards for signing in with and following the social accounts.
class CommonGiftCollections : public SingletonScriptableObject<CommonGiftCollections> {
public:
    void Describe(Fields& fields) override;

    /// The catalog's own items, with their multipliers switched on.
    ConsumableItems GetGifts(GiftCollectionType type) const;

private:
    std::vector<TypeBasedGiftCollectionItem> collectionItems;
};

} // namespace Gifts
