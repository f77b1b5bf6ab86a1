/*
 * Shows one waiting prize, and on a tap flies its rewards, collects it through the inventory
 * service and queues the panel again while another prize waits. Open stores the prize's id and
 * items in the panel, and Claim collects by those stored values.
 */
#include "game/economy/inventory/inventory_prize_panel.h"

#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/presentation/claims.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/signals.h"
#include "game/server/services/user_inventory_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/services/analytics/event_logger.h"

REGISTER_TYPE(InventoryLayout);
REGISTER_TYPE(InventoryPrizePanel);

void InventoryLayout::SetInventoryLayout(const Gifts::ConsumableItems& inventory) {
    EventLogger::AddDuplicateCurrencyObjectErrorKey("LPP");
    for (const auto& item : inventory) {
        CurrencyObjectController::Instance()->GetCurrencyObject(CurrencyTemplates::LISTED, item,
                                                                {.parent = node, .isCollected = true});
    }
}

void InventoryPrizePanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("inventoryLayout", inventoryLayout);
    fields.Required("descriptionText", descriptionText);
    fields.Required("headerText", headerText);
}

Task InventoryPrizePanel::Open(Action callback) {
    Panel::Open(std::move(callback));
    const auto prize = ZubZorphServices::UserInventoryService().TryToGetNextAvailableInventory();
    catalogID = prize.catalogId;
    items = prize.items;
    inventoryLayout->SetInventoryLayout(items);
    SetTexts();
    actionButton->SetOnClick(this, [this] { Claims::Queue([this] { return Claim(); }, true); });
    return {};
}

// An id with "bug" in it gets its own title and description, and wins over "event", which changes
// just the description. Any other id is shown as the description itself, and an empty one hides
// the text.
void InventoryPrizePanel::SetTexts() {
    const auto idContains = [this](std::string_view word) { return catalogID.find(word) != std::string::npos; };
    std::string description = catalogID;
    if (idContains("bug")) {
        description = Phrases::Get("PrizePanel/Bug/Description");
    } else if (idContains("event")) {
        description = Phrases::Get("PrizePanel/EventGifts/Description");
    }
    headerText->SetPhrase(idContains("bug") ? "PrizePanel/Bug/Title" : "Congratulations");
    descriptionText->SetText(description);
    descriptionText->node->SetActive(!description.empty());
}

Task InventoryPrizePanel::Claim() {
    CommonSignals::SetInputState(false);
    // The flight is told not to collect the items, since CollectInventoryItems does that once it
    // has landed.
    co_await CurrencyObjectController::Instance()->MoveCurrencyObjectsToTargets(CurrencyChangeSource::Unknown,
                                                                                {.collectItem = false});
    ZubZorphServices::UserInventoryService().CollectInventoryItems(catalogID, items);
    CheckNextInventory();
    // Input stays off for one more frame, so a panel queued just above gets that frame before taps
    // count again.
    co_await NextFrame();
    CommonSignals::SetInputState(true);
}

void InventoryPrizePanel::CheckNextInventory() {
    // The panel may be gone after the flight. The service is asked here only whether a prize
    // waits; Open asks again and keeps the answer.
    if (IsAlive() && !ZubZorphServices::UserInventoryService().TryToGetNextAvailableInventory().catalogId.empty()) {
        CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(this), false, true);
    }
}
