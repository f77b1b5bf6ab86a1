/*
 * Pairs the currency and inventory models with their wire names, then converts balances between
 * the shapes the endpoints use. Results visit the envelope first and requests visit the common
 * members last. The conversions are needed because the login answer, the currency answers and the
 * inventory answers describe a balance with different types.
 */
#include "game/server/transport/models/currency_models.h"

#include "engine/core/fields.h"

namespace ZubZorphAPI::Models {

void CurrencyInfo::Describe(Fields& fields) {
    fields("currencyCode", currencyCode);
    fields("currencyId", currencyId);
    fields("currencyType", currencyType);
    // The balance is "totalAmount" here and in `InventoryInfo`, but "currencyAmount" in
    // `UserCurrencyInfo`; the conversions below map one to the other.
    fields("totalAmount", totalAmount);
    fields("revision", revision);
    fields("adminChange", adminChange);
    DescribeUtc(fields, "expireDate", expireDate);
    fields("currencyName", currencyName);
    fields("currencyDisplayName", currencyDisplayName);
    fields("description", description);
    fields("active", active);
    DescribeUtc(fields, "createDate", createDate);
}

void CurrencyInfoResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("userId", userId);
    fields("currencies", currencies);
}

// The balances lie one level down, in a nested result that visits an envelope of its own.
void GetUserCurrencyResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("currencyInfoResult", currencyInfoResult);
}

void PayoutUserCurrencyResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("currencyInfoResult", currencyInfoResult);
}

void UserCurrencyInfo::Describe(Fields& fields) {
    fields("currencyCode", currencyCode);
    fields("currencyId", currencyId);
    fields("currencyType", currencyType);
    fields("currencyAmount", currencyAmount);
    fields("revision", revision);
}

void AddUserCurrencyRequest::Describe(Fields& fields) {
    fields("userId", userId);
    // A bare 16-bit number in the add and payout requests, where the answers hold a `CurrencyID`;
    // a caller must convert the enum explicitly if it is scoped.
    fields("currencyId", currencyId);
    fields("currencyAmount", currencyAmount);
    fields("operationType", operationType);
    fields("currencyExpireDate", currencyExpireDate);
    fields("transactionDate", transactionDate);
    fields("description", description);
    fields("userPaymentId", userPaymentId);
    fields("chanelId", chanelId);
    fields("currencyStatus", currencyStatus);
    fields("used", used);
    ZubZorphRequestCommon::Describe(fields);
}

void PayoutUserCurrencyRequest::Describe(Fields& fields) {
    fields("userId", userId);
    fields("currencyId", currencyId);
    fields("currencyAmount", currencyAmount);
    fields("transactionDate", transactionDate);
    fields("description", description);
    fields("chanelId", chanelId);
    ZubZorphRequestCommon::Describe(fields);
}

void GetUserCurrencyRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("userId", userId);
    ZubZorphRequestCommon::Describe(fields);
}

void InventoryInfo::Describe(Fields& fields) {
    fields("currencyId", currencyId);
    fields("currencyCode", currencyCode);
    fields("currencyName", currencyName);
    fields("currencyType", currencyType);
    fields("totalAmount", totalAmount);
    // Identifies the grant, not the item: two entries can share a `currencyId` and still differ
    // here.
    fields("addUserCurrencyId", addUserCurrencyId);
    fields("description", description);
}

void InventoryInfoResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("userId", userId);
    fields("inventoryInfos", inventoryInfos);
}

void ConsumeUserInventoryResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("inventoryInfoResult", inventoryInfoResult);
}

void GetUserInventoryRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("userId", userId);
    ZubZorphRequestCommon::Describe(fields);
}

// Builds a partial record: members not named, such as `revision`, the names and `createDate`, keep
// their defaults, and `active` is false. Don't read those from the result.
CurrencyInfo ToCurrencyInfo(const UserCurrencyInfo& balance) {
    return {.currencyCode = balance.currencyCode,
            .currencyId = balance.currencyId,
            .currencyType = balance.currencyType,
            .totalAmount = balance.currencyAmount};
}

// `addUserCurrencyId` stays 0 and `description` empty, since a balance has neither, so the result
// cannot name a particular grant.
InventoryInfo ToInventoryInfo(const UserCurrencyInfo& balance) {
    // The id comes before the code here, the reverse of the function above, because designated
    // initialisers must follow the order in which the struct declares its members.
    return {.currencyId = balance.currencyId,
            .currencyCode = balance.currencyCode,
            .currencyType = balance.currencyType,
            .totalAmount = balance.currencyAmount};
}

// Carries the revision along with the amount; a balance without one stays without one.
UserCurrencyInfo ToUserCurrencyInfo(const CurrencyInfo& balance) {
    // Filled by position, so the values must match the member order of `UserCurrencyInfo`: code,
    // id, type, amount, revision. A balance of 50 in `totalAmount` becomes 50 in `currencyAmount`.
    return {balance.currencyCode, balance.currencyId, balance.currencyType, balance.totalAmount, balance.revision};
}

// An inventory entry has no revision, so the fifth member is left as none. The grant id is dropped
// as well: keep the original entry if it must be consumed later.
UserCurrencyInfo ToUserCurrencyInfo(const InventoryInfo& entry) {
    return {entry.currencyCode, entry.currencyId, entry.currencyType, entry.totalAmount};
}

} // namespace ZubZorphAPI::Models
