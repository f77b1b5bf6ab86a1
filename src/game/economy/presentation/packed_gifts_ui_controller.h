#pragma once

#include "engine/scene/component.h"
#include "game/economy/currency_change_source.h"
#include "game/economy/gifts/gift_catalogs.h"

class GiftBundleObject;
class GiftChestObject;
class GiftPackageObject;
class ParticleSystem;

/// How a chest or box is handed over.
struct PackedGiftOptions {
    /// Runs when the items start to fly.
    Action onClick;
    /// Whether the tile is shown again once the bundle is open.
    bool activateReferenceImage = true;
    /// Whether input comes back on at the end.
    bool activateGameUIEventSystem = true;
    /// Claims after a second, without a tap.
    bool autoCollect = false;
    /// Of the flight to the middle.
    float moveDuration = 1;
    bool ignoreMultipliers = true;
    std::string title;
    /// False when the items are granted already.
    bool collect = true;
    bool muteIndicator = true;
};

/// Grows a chest or box out of its tile, opens it, spreads its items out and flies them to their counters at a tap.
class PackedGiftsUIController : public Component {
public:
    void Describe(Fields& fields) override;

    /// Both end when the items have landed. Without a tile, the bundle grows from the middle. Avatars are neither
    /// shown nor granted.
    Task CollectGiftChest(std::shared_ptr<Gifts::Gift> gift, AnyNode reference, CurrencyChangeSource source,
                          PackedGiftOptions options = {});
    Task CollectGiftPackage(std::shared_ptr<Gifts::Gift> gift, AnyNode reference, CurrencyChangeSource source,
                            PackedGiftOptions options = {});

    Gifts::LockAsset GetLockAsset(Gifts::ChestMaterial material, Gifts::LockType lockType) const {
        return lockCatalog->GetAsset(material, lockType);
    }

    /// From the start of a presentation until its items have landed.
    bool isAnimationPlaying = false;

private:
    Task Present(Ref<GiftBundleObject> bundle, std::shared_ptr<Gifts::Gift> gift, Ref<Node> reference,
                 CurrencyChangeSource source, PackedGiftOptions options);
    void ShowClosed(const Ref<GiftBundleObject>& bundle, const Gifts::CollectionInfo& info, const std::string& title);
    Task WaitForClaim(bool autoCollect);
    Task Collect(bool holdsGold, CurrencyChangeSource source, PackedGiftOptions options);

    std::shared_ptr<Gifts::GiftChestLockCatalog> lockCatalog;
    Ref<GiftPackageObject> giftPackage;
    Ref<GiftChestObject> giftChest;
    Ref<ParticleSystem> shineEffectParticle;
    Ref<Node> tapToClaimText;
};
