/*
 * Reports a purchase from the chain both as revenue and as a design event, unless reporting is
 * muted.
 */
#include "game/services/analytics/reports/reporting.h"

using namespace Reporting;

void EventLogger::LogPayAndProceedPurchaseComplete(const PurchasedProduct& product) {
    if (IsMuted()) {
        return;
    }
    ReportRevenue("PayAndProceed_Purchase", product, {{"Product", product.id}});
    Design(Id("PayAndProceed_Purchase", product.id));
}
