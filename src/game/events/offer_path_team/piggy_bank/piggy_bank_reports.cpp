/*
 * Reports the bank's popup and its completed purchases to analytics, each through more than one
 * call, and sends nothing while muted.
 */
#include "game/services/analytics/reports/reporting.h"

using namespace Reporting;

void EventLogger::LogPiggyBankPopUpImpression(const std::string& eventName) {
    if (IsMuted()) {
        return;
    }
    Product("PiggyBank_Popup_Impression");
    Track(EventType::LiveOpsEvent, "PopUpImpression", {{"eventName", eventName}});
    Design("PiggyBank_Popup_Impression");
}

void EventLogger::LogPiggyBankPurchaseComplete(const PurchasedProduct& product, int purchaseCount,
                                               int coinAmountOnPurchase) {
    if (IsMuted()) {
        return;
    }
    ReportRevenue("PiggyBank_Purchase", product,
                  {{"CoinAmountOnPurchase", coinAmountOnPurchase}, {"PurchaseCount", purchaseCount}});
    // The count goes into the name, the coins into the value: a second purchase at 900 coins gives
    // PiggyBank_Purchase:Step_2 with 900.
    Design(fmt::format("PiggyBank_Purchase:Step_{}", purchaseCount), coinAmountOnPurchase);
}
