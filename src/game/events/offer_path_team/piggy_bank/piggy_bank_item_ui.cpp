/*
 * Turns a tap on the tile into a warning or a purchase. The tap handler trusts the toggle and
 * compares no coin amounts itself, so SetToggleState has to follow the bank's progress before the
 * tile is tapped.
 */
#include "game/events/offer_path_team/piggy_bank/piggy_bank_item_ui.h"

#include "game/events/framework/in_game_event_system.h"
#include "game/events/offer_path_team/piggy_bank/piggy_bank.h"
#include "game/foundation/extensions/calendar.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/ui/controls/custom_toggle.h"

#include <map>

REGISTER_TYPE(InAppProducts::PiggyBankItemUI);

namespace InAppProducts {

void PiggyBankItemUI::Describe(Fields& fields) {
    ItemUI::Describe(fields);
    fields.Required("toggle", toggle);
}

void PiggyBankItemUI::SetToggleState(bool isOn) {
    // Set without notification, so that code moving the toggle doesn't pass for the player doing
    // it.
    toggle->SetIsOnWithoutNotify(isOn);
}

void PiggyBankItemUI::OnClickBuyButton() {
    if (!toggle->IsOn()) {
        if (onToggleOff) {
            onToggleOff();
        }
        // Leaves even when no handler is set: a tile that is switched off starts no purchase.
        return;
    }
    const auto bank = InGameEvents::InGameEventSystem::Instance()->GetInGameEvent<InGameEvents::PiggyBank>();
    // Every member is reported, a count of 0 too, and the start in Unix seconds, as the other events' tiles do.
    const std::map<std::string, std::int64_t> details{
        {"coinAmount", bank->CoinAmount()},
        {"purchaseCount", bank->PurchaseCount()},
        {"startDate", Extensions::ToUnixTimeSeconds(bank->startDateTime)}};
    InAppPurchaseController::Instance()->BuyInAppProduct(ItemID(), "", PurchaseSource(),
                                                         Parameter("piggyBankPurchaseDetails", details));
}

} // namespace InAppProducts
