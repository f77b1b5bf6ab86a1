/*
 * Ties the pictures and the button of a tile to the gift it stands for. The image and button
 * references come from `Describe` and are used without a check, so they must be filled in before
 * `Initialize` or `SetAssets` runs.
 */
#pragma once

#include "engine/scene/component.h"
#include "game/economy/gifts/gift.h"
#include "game/economy/presentation/gift_bundle_interfaces.h"

class CustomButton;
class Image;

/// The tile of a gift box: the prefab ui/gift_package. A tap shows what it holds, unless it has another action.
class GiftPackageUI : public Component, public Gifts::IGiftPackage, public Gifts::IClickableAreaHolder {
public:
    void Describe(Fields& fields) override;

    void Initialize(const Gifts::CollectionInfo& info, Gifts::GiftBundleObjectState state,
                    std::shared_ptr<Gifts::Gift> shownGift, Action clickAction = {}, bool interactable = true);
    void SetAssets(Gifts::BoxType boxType, Gifts::GiftBundleObjectState state) override;
    void SetButtonClick(Action action);
    void ShowGiftDetails();

    // Null until `Initialize` has been given a gift. This refers to the member itself, so a later
    // `Initialize` changes what the caller sees; copy the pointer to keep the gift.
    const std::shared_ptr<Gifts::Gift>& Gift() const { return gift; }
    Ref<Node> ClickableArea() const override;
    Gifts::ItemTypeFilter VisibilityFilter() const { return visibilityFilter; }
    void SetVisibilityFilter(Gifts::ItemTypeFilter filter) { visibilityFilter = filter; }

private:
    Ref<Image> coverImage;
    Ref<Image> bodyImage;
    Ref<Image> bodyBackImage;
    Ref<Image> clickableArea;
    Ref<CustomButton> button;
    std::shared_ptr<Gifts::Gift> gift;
    Gifts::ItemTypeFilter visibilityFilter = Gifts::ItemTypeFilter::Everything;
};
