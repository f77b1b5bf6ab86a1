/*
 * Runs the buy button of the rush's tile. A tap either starts the purchase at once or queues a
 * detour through the rush's full-screen panel, closing an open store before it and reopening it
 * afterwards. Both ways end in Buy, which sends the run's stage and start date along with the
 * order. The methods look the event up when they need it and must cope with finding none.
 */
#include "game/events/duel_collection/gold_rush/gold_rush_item_ui.h"

#include "game/events/duel_collection/gold_rush/gold_rush.h"
#include "game/events/duel_collection/gold_rush/gold_rush_screens.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/foundation/commands/command_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/shop/store/store_controller.h"

REGISTER_TYPE(GoldRushItemUI);

using InGameEvents::GoldRush;

namespace {

// Null without an event system, and null again when the system finds no gold rush.
Ref<GoldRush> TheRush() {
    const auto& events = InGameEvents::InGameEventSystem::Instance();
    return events ? events->GetInGameEvent<GoldRush>() : nullptr;
}

} // namespace

bool GoldRushItemUI::IsDisplayable() const {
    const Ref<GoldRush> rush = TheRush();
    return rush && rush->IsPurchasable() && ItemUI::IsDisplayable();
}

void GoldRushItemUI::OnEnable() {
    // The listing is looked up by ItemID, so the tile must be initialised first. Without a listing
    // the price text stays as it was.
    if (!IsInitialized()) {
        return;
    }
    if (const auto listing = InAppPurchaseController::Instance()->GetProduct(ItemID())) {
        SetPriceText(listing->price.ToString() + " " + listing->isoCurrencyCode);
    }
}

void GoldRushItemUI::OnClickBuyButton() {
    const Ref<GoldRush> rush = TheRush();
    if (!rush || rush->eventState == InGameEvents::InGameEventState::Passive) {
        return;
    }
    const Ref<GameManager>& game = GameManager::Instance();
    const Ref<MenuController> menu = game ? game->menuController : nullptr;
    const auto ui = rush->GetUIController().As<InGameEvents::GoldRushUIController>();
    const Ref<Panel> fullScreenPanel = ui ? ui->GoldRushFullScreenPanel() : nullptr;
    // Buys on the spot when there is no menu, when the tile already sits on the rush's own panel
    // and the detour would lead back to it, or when that panel is missing.
    if (!menu || PurchaseSource() == PurchaseSource::GoldRushFullScreenPanel || !fullScreenPanel) {
        Buy();
        return;
    }
    // Each is put at the head of the flow, so they run from the last pushed: the store closes, the rush's panel opens
    // and the purchase starts there, and once that panel closes the store opens again.
    const Ref<StoreController>& store = StoreController::Instance();
    // Read before anything is queued, because the step that closes the store runs later. A store
    // that was shut is neither closed nor reopened.
    const bool isStoreOpen = store->isStoreOpen;
    const Ref<MenuUIController> menuUI = menu->menuUIController;
    if (isStoreOpen) {
        CommandManager::PushCommandInMainFlow(Commands::BaseCommand::Create([menuUI, store]() -> Task {
                                                  menuUI->ResetStorePanel(true);
                                                  store->AddFunctionOnCloseButton(
                                                      [menuUI] { menuUI->ResetStorePanel(false); });
                                                  co_await store->ShowAsTask(std::nullopt);
                                              }),
                                              false, true);
    }
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(fullScreenPanel,
                                                                         [this] {
                                                                             Buy();
                                                                             return Task();
                                                                         }),
                                          false, true);
    CommandManager::PushCommandInMainFlow(Commands::BaseCommand::Create([store, isStoreOpen, rush]() -> Task {
                                              if (isStoreOpen) {
                                                  store->ClickCloseButton();
                                              }
                                              // The panel's Open plays its introductory scroll
                                              // while isReadyToActivation is set, so this has to
                                              // happen before the panel opens.
                                              rush->SetIsReadyToActivation(false);
                                              co_return;
                                          }),
                                          true, true);
}

// May run from the queue well after the tap, so it looks the run up again. The purchase source is
// this tile's own, even when buying starts on the full-screen panel. At stage index 3 the details
// hold step 3 and the start in Unix seconds; without a run both are 0.
void GoldRushItemUI::Buy() {
    const Ref<GoldRush> rush = TheRush();
    const std::int64_t startDate = rush ? rush->startDateTime.ToUnixTimeSeconds() : 0;
    const std::int64_t step = rush ? rush->CurrentStageIndex() : 0;
    InAppPurchaseController::Instance()->BuyInAppProduct(
        ItemID(), "", PurchaseSource(),
        Parameter("goldRushPurchaseDetails",
                  std::map<std::string, std::int64_t>{{"step", step}, {"startDate", startDate}}));
}
