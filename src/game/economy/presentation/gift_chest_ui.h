#pragma once

#include "engine/render/renderer.h"
#include "game/economy/gifts/gift.h"
#include "game/economy/presentation/gift_bundle_interfaces.h"

class CustomButton;
class Image;
class Text;

namespace Gifts {

/// The five images of which a chest is drawn.
struct ChestImages {
    void Describe(Fields& fields);
    void Dress(ChestMaterial material, ChestColor color, LockType lockType) const;
    /// The body, and the cover and lock of that state only: with none, the cover and lock pictures stay as they are.
    void Dress(ChestMaterial material, ChestColor color, LockType lockType,
               std::optional<GiftBundleObjectState> state) const;

    Ref<Image> body;
    Ref<Image> coverClose;
    Ref<Image> coverOpen;
    Ref<Image> lockClose;
    Ref<Image> lockOpen;
};

} // namespace Gifts

namespace Gifts::UI {

/// The tile of a chest, prefab economy/chest_tile. A tap shows what it holds, unless it has another action.
class GiftChestUI : public Component, public IGiftChest, public IClickableAreaHolder {
public:
    void Describe(Fields& fields) override;

    GiftChestUI& Initialize(const CollectionInfo& info, LockType lockType, GiftBundleObjectState state,
                            std::shared_ptr<Gifts::Gift> shownGift, Action clickAction = {}, bool interactable = true);
    void SetAssets(ChestMaterial material, ChestColor color, ChestTexture texture, LockType lockType,
                   std::optional<GiftBundleObjectState> state) override;
    GiftChestUI& SetButtonClick(Action action);
    void SetCustomMaterialOnAssets(Material material);
    void SetShineEffectState(bool isActive) { shineEffect->SetActive(isActive); }

    const std::shared_ptr<Gifts::Gift>& Gift() const { return gift; }
    Ref<Node> ClickableArea() const override { return clickableArea; }
    ItemTypeFilter VisibilityFilter() const { return visibilityFilter; }
    void SetVisibilityFilter(ItemTypeFilter filter) { visibilityFilter = filter; }

protected:
    virtual void ShowGiftDetails();

private:
    ChestImages images;
    Ref<CustomButton> button;
    Ref<Node> shineEffect;
    Ref<Node> clickableArea;
    std::shared_ptr<Gifts::Gift> gift;
    ItemTypeFilter visibilityFilter = ItemTypeFilter::Everything;
};

/// The chest of a stage on a progress bar, prefab economy/stage_chest_tile: it shows the score that it needs, then a
/// claim button, then a tick.
class InteractableGiftChestUI : public GiftChestUI {
public:
    void Describe(Fields& fields) override;

    InteractableGiftChestUI& SetInteractableState(GiftBundleInteractableState state);
    InteractableGiftChestUI& SetScoreText(int score);
    InteractableGiftChestUI& SetClaimButton(Action action, bool bounceClaimButton = true);
    InteractableGiftChestUI& SetChestMaterial(bool isGrey);

    bool IsUnlocked() const;
    bool IsClaimed() const { return collectIcon->IsActiveSelf(); }

protected:
    void ShowGiftDetails() override;

private:
    Ref<Node> collectIcon;
    Ref<Text> scoreText;
    Ref<CustomButton> claimButton;
};

} // namespace Gifts::UI
