/*
 * Drives the two small offers that sell the rush's upgrade in the store and on the continue panel.
 * Enabling an offer subscribes it to purchase results and refreshes what buying would give in a
 * lost level. When its own product has been bought, it reads the unlocked gold, claims it, saves
 * to the cloud and shows the success panel, in that order. The store's tile adds a menu
 * description, hides itself in levels where the offer does not qualify, and leaves the grant to
 * the full-screen page when the event has a UI controller.
 */
#include "game/events/duel_collection/gold_rush/gold_rush_offer_panels.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "game/events/duel_collection/gold_rush/gold_rush.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/foundation/extensions/labels.h"
#include "game/foundation/extensions/texts.h"
#include "game/foundation/signals.h"
#include "game/level/loop/game_manager.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/shop/purchases/purchase_canvas_controller.h"
#include "game/shop/tiles/badge.h"

REGISTER_TYPE(InGameEvents::GoldRushEndGamePanel);
REGISTER_TYPE(InGameEvents::GoldRushStorePanel);

namespace InGameEvents {

void GoldRushOfferPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("itemUI", itemUI);
    fields.Required("itemsArea", itemsArea);
    fields.Required("goldAmount", goldAmount);
    fields.Required("extraMoves", extraMoves);
}

// A found event is kept for later calls; a null result is not, so the next call searches again.
Ref<GoldRush> GoldRushOfferPanel::Rush() {
    if (!goldRush) {
        goldRush = InGameEventSystem::Instance()->GetInGameEvent(InGameEventType::GoldRush).As<GoldRush>();
    }
    return goldRush;
}

// False without a game, and false once a lost level is being left.
bool GoldRushOfferPanel::IsItemsAreaActive() {
    const auto& game = GameManager::Instance();
    return game && game->IsGameStatusMatch(GameStatus::Fail) && !game->IsGameStatusMatch(GameStatus::Leaving);
}

void GoldRushOfferPanel::OnEnable() {
    CommonSignals::OnProcessPurchaseComplete.Subscribe(this, &GoldRushOfferPanel::OnPurchaseComplete);
    SetItemsAreaActive(IsItemsAreaActive());
}

void GoldRushOfferPanel::OnDisable() {
    CommonSignals::OnProcessPurchaseComplete.Unsubscribe(this);
}

void GoldRushOfferPanel::SetItemsAreaActive(bool isActive) {
    itemsArea->SetActive(isActive);
    if (!isActive) {
        return;
    }
    // The texts are refreshed only while the area is shown. The phrase's first star becomes 5, and
    // an amount string of 1500 reads "1500+"; without claimable gold the amount is left blank.
    extraMoves->SetText(Extensions::ReplaceFirst(Phrases::Get("InGameEvents/GoldRush/ExtraMoves"), "*",
                                                 std::to_string(GoldRush::EXTRA_MOVES)));
    const auto rush = Rush();
    const auto gift = rush ? rush->GetClaimableMergedGiftAfterPurchase() : nullptr;
    goldAmount->SetText(gift && !gift->consumableItems.empty() ? gift->consumableItems.front()->AmountString() + "+"
                                                               : "");
}

void GoldRushOfferPanel::Initialize(Ref<MenuController> menuController) {
    Panel::Initialize(menuController);
    if (const auto rush = Rush()) {
        itemUI->TryToInitialize(rush->InAppProduct());
    }
    itemUI->SetBadgeState(true, BadgeType::Bonus, "");
}

Task GoldRushOfferPanel::Open(Action callback) {
    // A scale tween still running would fight the reset to full size below, so it is stopped
    // first.
    Tween::KillTarget(Root());
    node->SetActive(true);
    Root()->SetLocalScale(Vec2(1));
    if (callback) {
        callback();
    }
    return Task();
}

void GoldRushOfferPanel::OnPurchaseComplete(const std::string& id, bool isSucceeded) {
    const auto rush = Rush();
    const auto& store = InAppPurchaseController::Instance();
    // The signal carries store ids, so the product's name is translated before comparing. Results
    // for other products end here, before the failure panel could open for them.
    if (!rush || !store || !rush->InAppProduct() || store->GetInAppProductID(rush->InAppProduct()->name) != id) {
        return;
    }
    if (!isSucceeded) {
        PurchaseCanvasController::Instance()->OpenPurchaseFailPanel();
        return;
    }
    // A second offer open at the same time finds the gold already granted by the first.
    const auto gift = rush->GetClaimableMergedGiftAfterPurchase();
    if (!gift) {
        return;
    }
    // The gift has to be read before this call: claiming marks the stages collected, and the
    // success panel would then have nothing to show.
    rush->ClaimAll();
    InGameEventSystem::Instance()->SaveEventDatasToCloud();
    rush->DisplayPurchaseSuccessPanel(itemUI->PurchaseSource(), gift);
}

void GoldRushStorePanel::Describe(Fields& fields) {
    GoldRushOfferPanel::Describe(fields);
    fields.Required("contentDescription", contentDescription);
    fields.Required("contentDescriptionText", contentDescriptionText);
}

void GoldRushStorePanel::Initialize(Ref<MenuController> menuController) {
    GoldRushOfferPanel::Initialize(menuController);
    const auto rush = Rush();
    contentDescriptionText->SetText(
        Extensions::ReplaceFirst(Phrases::Get("InGameEvents/GoldRush/ChanceToWin"), "*",
                                 Extensions::ToString(rush ? rush->GetMaxAmountOfEarnableCoins() : 0, true)));
}

void GoldRushStorePanel::OnEnable() {
    const auto& game = GameManager::Instance();
    const bool inMenu = !game || game->IsGameStatusMatch(GameStatus::Menu);
    const auto rush = Rush();
    // Leaves before the base class subscribes, so a tile hidden here neither refreshes its texts
    // nor listens for purchases.
    if (!inMenu && (!rush || !rush->CanOfferBeShownInLevel())) {
        node->SetActive(false);
        return;
    }
    GoldRushOfferPanel::OnEnable();
    // Exactly one of the two areas shows: the gains of a lost level, or the description.
    contentDescription->SetActive(!IsItemsAreaActive());
}

// The full-screen page handles the result only when a UI controller exists and this tile only when
// none does, so the two never both react to one purchase.
void GoldRushStorePanel::OnPurchaseComplete(const std::string& id, bool isSucceeded) {
    const auto rush = Rush();
    if (rush && !rush->GetUIController()) {
        GoldRushOfferPanel::OnPurchaseComplete(id, isSucceeded);
    }
}

} // namespace InGameEvents
