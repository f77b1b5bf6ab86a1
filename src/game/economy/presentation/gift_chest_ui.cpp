/*
 * Draws a chest tile from five images and decides what a tap on it does. Initialize picks the
 * sprites through SetAssets, keeps the gift and wires the button; the sprites come from
 * GiftSystem, so that singleton has to exist before a chest is dressed. The stage variant adds a
 * score, a claim button and a tick. It keeps no state field: which of those nodes are active is
 * its state, and its queries read it back from there.
 */
#include "game/economy/presentation/gift_chest_ui.h"

#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/economy/presentation/gift_system.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/messages/alignable_message_panel.h"
#include "game/ui/messages/warning_message_text.h"

REGISTER_TYPE(Gifts::UI::GiftChestUI);
REGISTER_TYPE(Gifts::UI::InteractableGiftChestUI);

namespace Gifts {

void ChestImages::Describe(Fields& fields) {
    fields.Required("body", body);
    fields.Required("coverClose", coverClose);
    fields.Required("coverOpen", coverOpen);
    fields.Required("lockClose", lockClose);
    fields.Required("lockOpen", lockOpen);
}

void ChestImages::Dress(ChestMaterial material, ChestColor color, LockType lockType) const {
    // Fills both pairs of cover and lock, so that the chest can later go from closed to open
    // without another lookup.
    Dress(material, color, lockType, GiftBundleObjectState::Close);
    Dress(material, color, lockType, GiftBundleObjectState::Open);
}

void ChestImages::Dress(ChestMaterial material, ChestColor color, LockType lockType,
                        std::optional<GiftBundleObjectState> state) const {
    const ChestAsset& chest = GiftSystem::Instance()->GetAsset(material, color);
    body->SetSprite(chest.bodySprite);
    // Without a state there is no telling which cover and lock to fill, so only the body changes,
    // for example when a chest is recoloured.
    if (!state) {
        return;
    }
    const LockAsset lock = GiftSystem::Instance()->packedGiftsUIController->GetLockAsset(material, lockType);
    if (state == GiftBundleObjectState::Close) {
        coverClose->SetSprite(chest.closedCoverSprite);
        lockClose->SetSprite(lock.closedSprite);
    } else {
        coverOpen->SetSprite(chest.openedCoverSprite);
        lockOpen->SetSprite(lock.openSprite);
    }
}

} // namespace Gifts

namespace Gifts::UI {

void GiftChestUI::Describe(Fields& fields) {
    images.Describe(fields);
    fields.Required("button", button);
    fields.Required("shineEffect", shineEffect);
    fields.Required("clickableArea", clickableArea);
    fields("visibilityFilter", visibilityFilter);
}

GiftChestUI& GiftChestUI::Initialize(const CollectionInfo& info, LockType lockType, GiftBundleObjectState state,
                                     std::shared_ptr<Gifts::Gift> shownGift, Action clickAction, bool interactable) {
    // SetAssets ignores the texture, so None is only a filler here.
    SetAssets(info.chestMaterial, info.chestColor, ChestTexture::None, lockType, state);
    gift = std::move(shownGift);
    button->SetInteractable(interactable);
    clickableArea->Get<Image>()->SetRaycastTarget(interactable);
    // A tile that is not interactable drops clickAction. The default action calls a virtual
    // method, so a stage chest runs its own ShowGiftDetails and its check for a claimed chest.
    if (interactable) {
        SetButtonClick(clickAction ? std::move(clickAction) : [this] { ShowGiftDetails(); });
    }
    return *this;
}

void GiftChestUI::SetAssets(ChestMaterial material, ChestColor color, ChestTexture, LockType lockType,
                            std::optional<GiftBundleObjectState> state) {
    images.Dress(material, color, lockType, state);
    // No state counts as not open: the closed cover is shown with whatever sprite it already has.
    // Only the covers are switched here; the lock nodes are left alone.
    images.coverOpen->node->SetActive(state == GiftBundleObjectState::Open);
    images.coverClose->node->SetActive(state != GiftBundleObjectState::Open);
}

GiftChestUI& GiftChestUI::SetButtonClick(Action action) {
    button->SetOnClick(this, std::move(action));
    return *this;
}

void GiftChestUI::SetCustomMaterialOnAssets(Material material) {
    // The hidden cover and lock get the material too, so that a later change of state does not
    // bring up a picture in the old one.
    for (const auto& image : {images.body, images.coverClose, images.coverOpen, images.lockClose, images.lockOpen}) {
        image->SetMaterial(material);
    }
}

void GiftChestUI::ShowGiftDetails() {
    GameManager::Instance()->gameUIController->ShowGiftDetailsPanel(Ref(this), AlignableMessagePanel::Position::Below);
}

void InteractableGiftChestUI::Describe(Fields& fields) {
    GiftChestUI::Describe(fields);
    fields.Required("collectIcon", collectIcon);
    fields.Required("scoreText", scoreText);
    fields.Required("claimButton", claimButton);
}

// Each part is set in every call, so states can follow one another in any order. Claimable turns
// on both the button and the shine; Claimed leaves only the tick. IsUnlocked and IsClaimed depend
// on these nodes, so switching them elsewhere would change their answers.
InteractableGiftChestUI& InteractableGiftChestUI::SetInteractableState(GiftBundleInteractableState state) {
    scoreText->node->SetActive(state == GiftBundleInteractableState::None);
    claimButton->node->SetActive(state == GiftBundleInteractableState::Claimable);
    SetShineEffectState(state == GiftBundleInteractableState::Claimable);
    collectIcon->SetActive(state == GiftBundleInteractableState::Claimed);
    return *this;
}

InteractableGiftChestUI& InteractableGiftChestUI::SetScoreText(int score) {
    scoreText->SetText(std::to_string(score));
    return *this;
}

InteractableGiftChestUI& InteractableGiftChestUI::SetClaimButton(Action action, bool bounceClaimButton) {
    claimButton->bounce = bounceClaimButton;
    claimButton->SetOnClick(this, std::move(action));
    return *this;
}

InteractableGiftChestUI& InteractableGiftChestUI::SetChestMaterial(bool isGrey) {
    SetCustomMaterialOnAssets(isGrey ? Material::Grey : Material::Normal);
    return *this;
}

bool InteractableGiftChestUI::IsUnlocked() const {
    // True only while the chest can be claimed: once it is claimed the button is off, and this is
    // false again.
    return claimButton->node->IsActiveSelf();
}

void InteractableGiftChestUI::ShowGiftDetails() {
    // Guards only the default tap. An action given to Initialize or SetButtonClick replaces it and
    // skips this check.
    if (IsClaimed()) {
        WarningMessageText::Warning(Phrases::Get("InGameEvents/ZudOriv/AlreadyCollected"));
    } else {
        GiftChestUI::ShowGiftDetails();
    }
}

} // namespace Gifts::UI
