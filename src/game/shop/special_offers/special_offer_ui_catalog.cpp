/*
 * Builds the buttons and panels of special offers from templates, and looks up which style entry a
 * field wears. Each creator first finds the live place that will hold the view, through the menu
 * controller, the game manager or the store, and gives back null when a link of that chain is
 * missing. A new view is switched off as soon as it is made, so the caller must give it its offer
 * and open it. Nothing made here is remembered: a second call makes a second copy, and keeping one
 * per offer is the caller's work.
 */
#include "game/shop/special_offers/special_offer_ui_catalog.h"

#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/shop/special_offers/special_offer_button.h"
#include "game/shop/special_offers/special_offer_panels.h"
#include "game/shop/special_offers/special_offer_system.h"
#include "game/shop/store/store_controller.h"
#include "game/shop/store/store_sections.h"

REGISTER_TYPE(SpecialOfferUICatalog);

namespace {

// Null without a system or a menu controller, so the creators below need only this one test before
// they use the menu.
Ref<MenuUIController> Menu() {
    const auto& system = SpecialOfferSystem::Instance();
    const Ref<MenuController> menu = system ? system->GetMenuController() : nullptr;
    return menu ? menu->menuUIController : nullptr;
}

} // namespace

void SpecialOfferAssetID::Describe(Fields& fields) {
    fields("specialOfferField", specialOfferField);
    fields("assetID", assetID);
}

void SpecialOfferUICatalog::Describe(Fields& fields) {
    fields("menuButton", menuButton);
    fields("menuPanel", menuPanel);
    fields("endGamePanel", endGamePanel);
    fields("storePanel", storePanel);
    fields("trifoldOfferMenuPanel", trifoldOfferMenuPanel);
    fields("trifoldOfferMenuButton", trifoldOfferMenuButton);
    fields("specialOfferAssetIds", specialOfferAssetIds);
}

std::string SpecialOfferUICatalog::GetAssetID(SpecialOfferField field) const {
    // A linear search in which the first match wins, so a second entry for the same field has no
    // effect.
    const auto found = std::ranges::find(specialOfferAssetIds, field, &SpecialOfferAssetID::specialOfferField);
    return found == specialOfferAssetIds.end() ? "" : found->assetID;
}

Ref<SpecialOfferButton> SpecialOfferUICatalog::CreateButton(const Prefab& prefab, const Ref<Node>& parent) const {
    if (!parent) {
        return nullptr;
    }
    // The parent is on only while the button is made under it. Both are off on return, whatever
    // the parent's state was before, so showing the button takes switching on the parent too.
    parent->SetActive(true);
    const Ref<SpecialOfferButton> button = Instantiate<SpecialOfferButton>(prefab, parent);
    button->node->SetActive(false);
    parent->SetActive(false);
    return button;
}

Ref<SpecialOfferButton> SpecialOfferUICatalog::CreateMenuButton() const {
    const Ref<MenuUIController> menu = Menu();
    return menu ? CreateButton(menuButton, menu->specialOfferButtonParent) : nullptr;
}

Ref<SpecialOfferButton> SpecialOfferUICatalog::CreateTrifoldOfferMenuButton() const {
    const Ref<MenuUIController> menu = Menu();
    return menu ? CreateButton(trifoldOfferMenuButton, menu->trifoldOfferButtonParent) : nullptr;
}

Ref<SpecialOfferPanel> SpecialOfferUICatalog::CreatePanelUnderMenu(const Prefab& prefab) const {
    const Ref<MenuUIController> menu = Menu();
    if (!menu) {
        return nullptr;
    }
    const Ref<SpecialOfferPanel> panel = Instantiate<SpecialOfferPanel>(prefab, menu->eventPanelsTransform);
    panel->node->SetActive(false);
    // Switching the node on is not enough to see this panel: whatever opens it must also bring the
    // root's scale up from zero.
    panel->Root()->SetLocalScale(0);
    return panel;
}

Ref<SpecialOfferPanel> SpecialOfferUICatalog::CreateMenuPanel() const {
    return CreatePanelUnderMenu(menuPanel);
}

Ref<SpecialOfferPanel> SpecialOfferUICatalog::CreateTrifoldOfferPanel() const {
    return CreatePanelUnderMenu(trifoldOfferMenuPanel);
}

Ref<SpecialOfferPanel> SpecialOfferUICatalog::CreateEndGamePanel() const {
    const auto& game = GameManager::Instance();
    const Ref<GameUIController> hud = game ? game->gameUIController : nullptr;
    const Ref<Node> parent = hud ? hud->ContinuePanelOffersParentTransform() : nullptr;
    if (!parent) {
        return nullptr;
    }
    const Ref<SpecialOfferPanel> panel = Instantiate<SpecialOfferPanel>(endGamePanel, parent);
    panel->node->SetActive(false);
    return panel;
}

Ref<SpecialOfferPanel> SpecialOfferUICatalog::CreateStorePanel() const {
    const auto& store = StoreController::Instance();
    const Ref<SpecialOfferSection> section = store ? store->GetSection<SpecialOfferSection>() : nullptr;
    if (!section) {
        return nullptr;
    }
    // Made inside the store, which outlives the scenes, and placed by its section.
    const Ref<SpecialOfferPanel> panel = Instantiate<SpecialOfferPanel>(storePanel, section->node);
    panel->node->SetActive(false);
    // The section gets the node before the panel knows its offer, which the caller sets only after
    // this returns.
    section->DisplayOffer(panel->node);
    return panel;
}
