#pragma once

#include "game/economy/currency_id.h"
#include "game/server/transport/models/envelope.h"
#include "game/server/transport/models/score_models.h"

namespace ZubZorphAPI::Models {

NAMED_ENUM(CurrencyAmountType, CountBased = 1, TimeBased = 2);
NAMED_ENUM(CurrencyStatus, Currency = 0, Inventory = 1);
NAMED_ENUM(ChannelId, User = 0, Admin = 1);

/// One currency balance as the currency endpoints answer it.
struct CurrencyInfo {
    void Describe(Fields& fields);

    std::string currencyCode;
    CurrencyID currencyId{};
    CurrencyAmountType currencyType{};
    int totalAmount = 0;
    /// Rises at every change of the balance; none from a server that keeps none.
    std::optional<std::int64_t> revision;
    std::optional<bool> adminChange;
    std::optional<DateTime> expireDate;
    std::string currencyName;
    std::string currencyDisplayName;
    std::string description;
    bool active = false;
    DateTime createDate;
};

struct CurrencyInfoResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::string userId;
    std::vector<CurrencyInfo> currencies;
};

struct GetUserCurrencyResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::optional<CurrencyInfoResult> currencyInfoResult;
};

struct PayoutUserCurrencyResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::optional<CurrencyInfoResult> currencyInfoResult;
};

/// One balance in `LoginResult.userCurrency`.
struct UserCurrencyInfo {
    void Describe(Fields& fields);

    std::string currencyCode;
    CurrencyID currencyId{};
    CurrencyAmountType currencyType{};
    int currencyAmount = 0;
    /// Rises at every change of the balance; none from a server that keeps none.
    std::optional<std::int64_t> revision;
};

struct AddUserCurrencyRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    std::optional<std::string> userId;
    /// A `CurrencyID` number.
    std::uint16_t currencyId = 0;
    int currencyAmount = 0;
    OperationType operationType{};
    std::optional<DateTime> currencyExpireDate;
    DateTime transactionDate;
    std::optional<std::string> description;
    std::optional<std::uint16_t> userPaymentId;
    ChannelId chanelId{};
    CurrencyStatus currencyStatus{};
    bool used = false;
};

struct PayoutUserCurrencyRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    std::optional<std::string> userId;
    /// A `CurrencyID` number.
    std::uint16_t currencyId = 0;
    int currencyAmount = 0;
    DateTime transactionDate;
    std::optional<std::string> description;
    ChannelId chanelId{};
};

struct GetUserCurrencyRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::optional<std::string> userId;
};

/// One inventory entry, in `LoginResult.userInventory` and in inventory answers.
struct InventoryInfo {
    void Describe(Fields& fields);

    /// The item.
    CurrencyID currencyId{};
    std::string currencyCode;
    std::string currencyName;
    /// Count-based or time-based.
    CurrencyAmountType currencyType{};
    int totalAmount = 0;
    /// The server's id of the grant; `ConsumeUserInventory` names the entry by it.
    std::int64_t addUserCurrencyId = 0;
    /// The grant's origin; the inventory service groups entries by it, lower-cased.
    std::string description;
};

struct InventoryInfoResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::string userId;
    std::vector<InventoryInfo> inventoryInfos;
};

struct ConsumeUserInventoryResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::optional<InventoryInfoResult> inventoryInfoResult;
};

struct GetUserInventoryRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::optional<std::string> userId;
};

/// Each copies the code, id, type and amount.
CurrencyInfo ToCurrencyInfo(const UserCurrencyInfo& balance);
InventoryInfo ToInventoryInfo(const UserCurrencyInfo& balance);
UserCurrencyInfo ToUserCurrencyInfo(const CurrencyInfo& balance);
UserCurrencyInfo ToUserCurrencyInfo(const InventoryInfo& entry);

} // namespace ZubZorphAPI::Models
