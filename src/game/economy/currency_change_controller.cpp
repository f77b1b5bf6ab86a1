/*
 * Collects balance changes in memory and writes them to the player prefs when the application
 * pauses. Each entry pairs the change with the balance read during the same call, from the system
 * that owns that currency. Resuming drops both the list and the stored copy, so a record outlives
 * the pause only if the application does not resume. `Start` has to run before pauses are noticed.
 */
#include "game/economy/currency_change_controller.h"

#include "engine/core/numbers.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/economy/gold/currency_system.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/economy/lives/life_system.h"
#include "game/foundation/extensions/labels.h"
#include "game/foundation/storage/stored_record.h"
#include "game/startup/time_controller.h"

using namespace Gifts;

REGISTER_TYPE(CurrencyChangeController);

namespace {

int CurrentAmount(ConsumableItemType type, ConsumableItemAmountType amountType) {
    const bool isTimed = amountType == ConsumableItemAmountType::TimeBased;
    // Gold ignores the amount type, as it has a single count. For the others, a timed amount is
    // what is left on a timer, which for lives is rounded to a whole number.
    if (type == ConsumableItemType::Gold) {
        return CurrencySystem::Instance()->GetGoldCount();
    }
    if (type == ConsumableItemType::Life) {
        const LifeData& lives = LifeSystem::Instance()->GetLifeData();
        return isTimed ? Numbers::RoundToInt(lives.infinityTimer) : lives.lifeCount;
    }
    const auto& inventory = InventorySystem::Instance();
    const InventoryItemType item = Extensions::ToInventoryItemType(type);
    return isTimed ? inventory->GetInventoryItemTimer(item) : inventory->GetInventoryItemCount(item);
}

} // namespace

void CurrencyChangeInfo::Describe(Fields& fields) {
    fields("currencyType", currencyType);
    fields("amountType", amountType);
    fields("changeAmount", changeAmount);
    fields("currentAmount", currentAmount);
}

std::string CurrencyChangeInfo::LogString(std::string_view source) const {
    return fmt::format("{}_{}:{}:{}_{}:{}", EnumName(currencyType), EnumName(amountType), source, changeAmount,
                       currentAmount, Extensions::GetLevelIndexToLog());
}

void CurrencyChangesData::Describe(Fields& fields) {
    fields("source", source);
    fields("currencyChanges", currencyChanges);
}

void CurrencyChangeController::Start() {
    TimeController::Instance()->RegisterOnApplicationPauseAction(this,
                                                                 &CurrencyChangeController::OnApplicationPauseAction);
}

void CurrencyChangeController::UpdateCurrencyChangeData(ConsumableItemType type, ConsumableItemAmountType amountType,
                                                        int changeAmount, CurrencyChangeSource source) {
    currencyChangesData.source = source;
    // The balance is read here, so the change must already be applied: with 1500 gold and a gain
    // of 30, the entry holds 30 and 1530, but a call made too early would record 1500.
    currencyChangesData.currencyChanges.push_back({type, amountType, changeAmount, CurrentAmount(type, amountType)});
}

void CurrencyChangeController::Reset() {
    currencyChangesData.currencyChanges.clear();
    QZPlayerPrefs::DeleteKey(PlayerprefKeys::currencyChanges);
}

void CurrencyChangeController::OnApplicationPauseAction(bool pause) {
    if (!pause) {
        Reset();
    } else if (!currencyChangesData.currencyChanges.empty()) {
        // A pause with an empty list writes nothing and leaves the key as it was.
        QZPlayerPrefs::SetRecord(PlayerprefKeys::currencyChanges, currencyChangesData);
    }
}
