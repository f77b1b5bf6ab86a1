/*
 * Offers a pack of one item for gold and falls back to the store when the gold does not suffice.
 * `Initialize` picks the item and fills in the texts, `Displayable` drops the offer if it is no
 * longer needed, and `Open` and `Close` show and hide the gold counter above the panel. A purchase
 * takes the gold first, then grants the units and closes. `inventoryItemType` carries the offer
 * between these steps.
 */
#include "game/economy/inventory/extra_booster_panel.h"

#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/economy/game_economy.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/economy/gold/currency_system.h"
#include "game/economy/gold/gold_indicator.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/economy/store_visits.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/constants.h"
#include "game/level/loop/game_manager.h"
#include "game/level/pieces/power_ups/power_up_controller.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/level_ui/panels/level_details_panel.h"
#include "game/services/analytics/event_logger.h"

REGISTER_TYPE(ExtraBoosterPanel);

namespace {

// `BoosterCost` is the price of the whole pack, not of one unit.
constexpr int UNITS_PER_PURCHASE = 3;
constexpr auto SOURCE = CurrencyChangeSource::ExtraBoosterPanel;

} // namespace

void ExtraBoosterPanel::Describe(Fields& fields) {
    StylizedPanel::Describe(fields);
    fields.Required("titleText", titleText);
    fields.Required("boosterImage", boosterImage);
    fields.Required("boosterDescriptionText", boosterDescriptionText);
    fields.Required("boosterPriceText", boosterPriceText);
}

void ExtraBoosterPanel::Initialize(std::optional<InventoryItemType> type, Ref<MenuController> menuController) {
    StylizedPanel::Initialize(menuController);
    // Without a type, the item and texts of the previous showing stay, which lets the panel come
    // back unchanged.
    if (type) {
        inventoryItemType = type;
        ShowItem();
    }
    // The level details follow when the panel was opened with a menu controller, or when the item
    // is a booster chosen before a level. Other power-ups bought during a level return straight to
    // the game.
    if (menuController || (inventoryItemType && IsPreLevelBooster(*inventoryItemType))) {
        const Ref<Panel> details = GameManager::Instance()->gameUIController->levelDetailsPanel;
        CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(details), false, true);
    }
    actionButton->SetOnClick(this, [this] { TryToBuyExtraBooster(); });
    cancelButton->SetOnClick(this, [this] { CloseAndClearCachedItemType(); });
}

// Needs `inventoryItemType` to be set, as it is dereferenced unchecked.
void ExtraBoosterPanel::ShowItem() {
    const InventoryItem& item = InventorySystem::Instance()->GetInventoryItem(*inventoryItemType);
    titleText->SetPhrase(item.itemName);
    boosterImage->SetSprite(item.sprite);
    boosterDescriptionText->SetPhrase(item.itemPopUpDescription);
    boosterPriceText->SetText(std::to_string(BoosterCost()));
}

int ExtraBoosterPanel::BoosterCost() const {
    static const std::map<std::optional<InventoryItemType>, int> COSTS{
        {InventoryItemType::HorizontalRocket, Constants::EXTRA_HORIZONTAL_ROCKET_COST},
        {InventoryItemType::CrossRocket, Constants::EXTRA_CROSS_ROCKET_COST},
        {InventoryItemType::Bomb, Constants::EXTRA_BOMB_COST},
        {InventoryItemType::PopOne, Constants::EXTRA_POP_ONE_COST},
        {InventoryItemType::PopArea, Constants::EXTRA_POP_AREA_COST},
        {InventoryItemType::Shuffle, Constants::EXTRA_SHUFFLE_COST},
    };
    // The key is optional like the field, so having no item needs no special case: it is not found
    // and costs 0, as does a type missing from the table.
    const auto found = COSTS.find(inventoryItemType);
    return found == COSTS.end() ? 0 : found->second;
}

bool ExtraBoosterPanel::Displayable() {
    if (!inventoryItemType) {
        return true;
    }
    const InventoryItemData& record = InventorySystem::Instance()->GetInventoryItemData(*inventoryItemType);
    // Units in stock or a running free period make the offer pointless. The check then also
    // forgets the item, so it is more than a query.
    if (record.count > 0 || record.IsTimeBased()) {
        inventoryItemType.reset();
    }
    return inventoryItemType.has_value();
}

Task ExtraBoosterPanel::Open(Action callback) {
    StylizedPanel::Open(std::move(callback));
    // The counter above the panel leads to the store as well, through the same `ShowStore` as a
    // purchase that fails for lack of gold.
    Economy::ShowGoldAbovePanel([panel = Ref(this)] { panel->ShowStore(); });
    return {};
}

void ExtraBoosterPanel::Close(Action callback, bool ignoreCommand) {
    // First, as closing opens the next panel, which may show the gold too.
    Economy::HideGoldAbovePanel();
    StylizedPanel::Close(std::move(callback), ignoreCommand);
}

void ExtraBoosterPanel::TryToBuyExtraBooster() {
    if (!inventoryItemType) {
        return;
    }
    // On success the gold is already spent when this returns. On failure nothing has changed and
    // the item is kept, so the offer can be shown again after the store.
    if (!CurrencySystem::Instance()->TryToSpendGold(BoosterCost(), SOURCE)) {
        ShowStore();
        return;
    }
    const InventoryItemType type = *inventoryItemType;
    GameEconomy::Instance()->CollectItem(
        Gifts::ConsumableItem::Counted(Extensions::ToConsumableItemType(type), UNITS_PER_PURCHASE), SOURCE);
    // Only a power-up that is marked as pinged is logged; a type without a power-up is passed
    // over.
    if (const Ref<PowerUp> powerUp = PowerUpController::Instance()->GetPowerUp(type); powerUp && powerUp->isPinged) {
        EventLogger::LogPingedPowerPurchase(EnumName(type), true);
    }
    CloseAndClearCachedItemType();
}

void ExtraBoosterPanel::CloseAndClearCachedItemType() {
    // Only this path forgets the item on closing. A plain `Close` keeps it.
    inventoryItemType.reset();
    Close();
}

void ExtraBoosterPanel::ShowStore() {
    using enum InAppStore::StoreOpeningSource;
    Economy::VisitStoreFromPanel(this, {ExtraBoosterPanelMenu, ExtraBoosterPanelGamePlay});
}
