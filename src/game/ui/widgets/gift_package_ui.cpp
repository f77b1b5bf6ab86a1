/*
 * Dresses the tile of a gift box and wires its tap. `Initialize` has `SetAssets` take the sprites
 * for the box type from `GiftSystem`, keeps the gift, and then sets up the button, whose default
 * action opens the details panel below the tile by way of `GameManager`.
 */
#include "game/ui/widgets/gift_package_ui.h"

#include "engine/ui/image.h"
#include "game/economy/presentation/gift_system.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/messages/alignable_message_panel.h"

REGISTER_TYPE(GiftPackageUI);

using namespace Gifts;

void GiftPackageUI::Describe(Fields& fields) {
    fields.Required("coverImage", coverImage);
    fields.Required("bodyImage", bodyImage);
    fields.Required("bodyBackImage", bodyBackImage);
    fields.Required("clickableArea", clickableArea);
    fields.Required("button", button);
    fields("visibilityFilter", visibilityFilter);
}

Ref<Node> GiftPackageUI::ClickableArea() const {
    return clickableArea->node;
}

void GiftPackageUI::Initialize(const CollectionInfo& info, GiftBundleObjectState state,
                               std::shared_ptr<Gifts::Gift> shownGift, Action clickAction, bool interactable) {
    SetAssets(info.boxType, state);
    gift = std::move(shownGift);
    button->SetInteractable(interactable);
    clickableArea->SetRaycastTarget(interactable);
    // For a tile that takes no taps, `clickAction` is dropped, and the action the button already
    // had is left alone.
    if (interactable) {
        SetButtonClick(clickAction ? std::move(clickAction) : [this] { ShowGiftDetails(); });
    }
}

void GiftPackageUI::SetAssets(BoxType boxType, GiftBundleObjectState state) {
    const PackageAsset& box = GiftSystem::Instance()->GetAsset(boxType);
    bodyImage->SetSprite(box.bodySprite);
    bodyBackImage->SetSprite(box.bodyBackSprite);
    coverImage->SetSprite(box.coverSprite);
    // The cover belongs to a closed box; in another state its node is off, and the body and its
    // back remain.
    coverImage->node->SetActive(state == GiftBundleObjectState::Close);
}

void GiftPackageUI::SetButtonClick(Action action) {
    button->SetOnClick(this, std::move(action));
}

void GiftPackageUI::ShowGiftDetails() {
    GameManager::Instance()->gameUIController->ShowGiftDetailsPanel(Ref(this), AlignableMessagePanel::Position::Below);
}
