/*
 * Describes two report records field by field, pairing each member with its name for the `Fields`
 * that is passed in.
 */
#include "game/services/analytics/report_records.h"

#include "game/economy/gifts/gift_types.h"

void RewardedAdRewardInfo::Describe(Fields& fields) {
    fields("currencyType", currencyType);
    fields("amountType", amountType);
    fields("amount", amount);
}

void GoalCompletePercentage::Describe(Fields& fields) {
    fields("id", id);
    fields("completePercentage", completePercentage);
}
