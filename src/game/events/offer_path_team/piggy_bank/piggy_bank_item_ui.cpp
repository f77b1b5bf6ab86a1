#include "game/events/offer_path_team/piggy_bank/piggy_bank_item_ui.h"

#include "game/events/framework/in_game_event_system.h"
#include "game/events/offer_path_team/piggy_bank/piggy_bank.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/ui/controls/custom_toggle.h"

REGISTER_TYPE(InAppProducts::PiggyBankItemUI);

namespace InAppProducts {

namespace {

/// What the report of the purchase tells of the bank.
struct PiggyBankPurchaseDetails {
    void Describe(Fields& fields) {
        fields("coinAmount", coinAmount);
        fields("purchaseCount", purchaseCount);
        fields("startDate", startDate);
    }

    int coinAmount = 0;
    int purchaseCount = 0;
    std::string startDate;
};

} // namespace

void PiggyBankItemUI::Describe(Fields& fields) {
    ItemUI::Describe(fields);
    fields.Required("toggle", toggle);
}

void PiggyBankItemUI::SetToggleState(bool isOn) {
    toggle->SetIsOnWithoutNotify(isOn);
}

void PiggyBankItemUI::OnClickBuyButton() {
    if (!toggle->IsOn()) {
        if (onToggleOff) {
            onToggleOff();
        }
        return;
    }
    const auto bank = InGameEvents::InGameEventSystem::Instance()->GetInGameEvent<InGameEvents::PiggyBank>();
    const PiggyBankPurchaseDetails details{
        .coinAmount = bank->CoinAmount(), .purchaseCount = bank->PurchaseCount(), .startDate = bank->StartDateString()};
    InAppPurchaseController::Instance()->BuyInAppProduct(ItemID(), "", PurchaseSource(),
                                                         Parameter("piggyBankPurchaseDetails", details));
}

} // namespace InAppProducts
