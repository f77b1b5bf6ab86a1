/*
 * Gathers the standard parameters for progression, purchase and exception events from the level's
 * managers, the preferences or the arguments, and appends the caller's own. A manager that does
 * not exist yields a neutral value such as 0 or false, so events can also be built outside a
 * level.
 */
#include "game/services/tracking/event_parameters.h"

#include "game/economy/inventory/inventory_item_type.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/zones/game_zone_profiler.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/input_manager.h"
#include "game/services/tracking/custom_properties.h"

namespace {

// Does not look for clashes. If a caller's own key repeats a standard one and both have values,
// BaseEvent::CreateDataObject throws: a purchase must not bring its own "status", for example.
Parameters Join(Parameters standard, const Parameters& own) {
    standard.insert(standard.end(), own.begin(), own.end());
    return standard;
}

// Empty without a level manager. Should a type be listed twice, the later count replaces the
// earlier one.
std::map<InventoryItemType, int> ItemUsages() {
    std::map<InventoryItemType, int> counts;
    if (const auto levels = LevelManager::Instance()) {
        for (const Gameplay::PositiveItemUsage& usage : levels->GetPositiveItemUsages()) {
            counts[usage.type] = usage.count;
        }
    }
    return counts;
}

} // namespace

Parameters EventParameters::ForProgression(const Parameters& own) {
    const auto game = GameManager::Instance();
    const auto input = InputManager::Instance();
    const auto levels = LevelManager::Instance();
    const auto profiler = GameZoneProfiler::Instance();
    // Not const, because the lookups below use operator[], which adds a count of 0 for an item
    // that was not used.
    std::map<InventoryItemType, int> usages = ItemUsages();
    // The streak breaker is null when that property is not set, and CreateDataObject then leaves
    // its key out of the event. The counts of 0 are values and stay in.
    return Join(
        {
            {"gameMode", EnumName(QZPlayerPrefs::GetEnum<LevelIndexType>(PlayerprefKeys::levelIndexType))},
            {"movesBegin", input ? input->totalMoveCount : 0},
            {"movesMade", game ? game->GetUsedMoveCount() : 0},
            {"extraMoveCount", game ? game->purchasedExtraMoveAmount : 0},
            {"preGameHorizontal", usages[InventoryItemType::HorizontalRocket]},
            {"preGameCross", usages[InventoryItemType::CrossRocket]},
            {"preGameBomb", usages[InventoryItemType::Bomb]},
            {"inGameHammer", usages[InventoryItemType::PopOne]},
            {"inGameRocket", usages[InventoryItemType::PopArea]},
            {"inGameShuffle", usages[InventoryItemType::Shuffle]},
            {"isEasy", profiler && profiler->IsEasyGame()},
            {"streakBreaker", CustomProperties::GetProperty(CustomPropertyKey::STREAK_BREAKER)},
            {"balanceVersion", levels ? levels->GetBalanceVersion() : std::string()},
        },
        own);
}

Parameters EventParameters::ForPurchase(const PurchasedProduct& product, float packageCoefficient,
                                        PurchaseStatus status, int source, const Parameters& own) {
    // An empty receipt is turned into null, so that the finished event has no receipt key at all
    // instead of a blank one. The amount is in the currency that the code beside it names.
    return Join(
        {
            {"packageId", product.id},
            {RECEIPT_KEY, product.receipt.empty() ? Value() : Value(product.receipt)},
            {"amount", product.localizedPrice.ToDouble()},
            {"currencyCode", product.isoCurrencyCode},
            {"packageCoefficient", packageCoefficient},
            {"status", status},
            {"purchaseSource", source},
        },
        own);
}

Parameters EventParameters::ForException(const std::string& scene, const Parameters& own) {
    return Join({{"scene", scene}}, own);
}
