#pragma once

#include "game/economy/presentation/gift_chest_ui.h"

class Animator;

/// The large chest or box on the reward layer. Its items spread out on arcs above its own node.
class GiftBundleObject : public Component {
public:
    void Describe(Fields& fields) override;

    /// Shows it closed, in a gift's look.
    virtual void Dress(const Gifts::CollectionInfo& info) = 0;
    /// Grows it out of a tile, and brings it to its place.
    Task Focus(Ref<Node> reference, float duration);
    /// Ends at the moment when the items burst out.
    virtual Task Open() = 0;

    void SetActive(bool isActive) { parentTransform->SetActive(isActive); }
    void SetActiveInnerShineEffect(bool isActive) { innerShineEffect->SetActive(isActive); }
    Vec2 GiftSpawnPosition() const { return giftSpawnPosition->Position(); }

protected:
    Ref<Animator> animator;

private:
    Ref<Node> parentTransform;
    Ref<Node> giftSpawnPosition;
    Ref<Node> innerShineEffect;
};

class GiftChestObject : public GiftBundleObject, public Gifts::IGiftChest {
public:
    void Describe(Fields& fields) override;

    void Dress(const Gifts::CollectionInfo& info) override;
    void SetAssets(Gifts::ChestMaterial material, Gifts::ChestColor color, Gifts::ChestTexture texture,
                   Gifts::LockType lockType, std::optional<Gifts::GiftBundleObjectState> state) override;
    Task Open() override;

private:
    Gifts::ChestImages images;
};

class GiftPackageObject : public GiftBundleObject, public Gifts::IGiftPackage {
public:
    void Describe(Fields& fields) override;

    void Dress(const Gifts::CollectionInfo& info) override;
    void SetAssets(Gifts::BoxType type, Gifts::GiftBundleObjectState state) override;
    Task Open() override;

private:
    Ref<Image> coverImage;
    Ref<Image> bodyImage;
    Ref<Image> bodyBackImage;
};
