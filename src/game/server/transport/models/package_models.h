#pragma once

#include "game/server/transport/models/currency_models.h"
#include "game/server/transport/models/envelope.h"

namespace ZubZorphAPI::Models {

struct PackageInfo {
    void Describe(Fields& fields);

    std::uint32_t packageId = 0;
    std::string packageName;
    std::string description;
    bool isActive = false;
    DateTime startDate;
    DateTime endDate;
    DateTime createDate;
};

/// One currency amount that a package grants.
struct PackageCurrencyInfo {
    void Describe(Fields& fields);

    std::uint32_t packageId = 0;
    std::uint32_t packageCurrencyId = 0;
    /// A `CurrencyID` number.
    std::uint32_t currencyId = 0;
    std::string currencyName;
    int currencyAmount = 0;
    CurrencyStatus currencyStatus{};
    bool isActive = false;
    DateTime startDate;
    DateTime endDate;
    DateTime createDate;
    DateTime updateDate;
};

struct GetPackageDetailsResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::optional<PackageInfo> package;
    std::vector<PackageCurrencyInfo> currencyInfos;
};

struct AddPackageToUserCurrencyRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::optional<std::string> id;
    std::uint32_t packageId = 0;
};

struct AddPackageToUserCurrencyResult : ZubZorphResultCommon {
    void Describe(Fields& fields);

    std::optional<CurrencyInfoResult> currencyInfoResult;
};

struct PackageDetail {
    void Describe(Fields& fields);

    std::optional<PackageInfo> package;
    std::vector<PackageCurrencyInfo> currency;
};

struct GetPackageDetailsRequest : ZubZorphRequestCommon {
    void Describe(Fields& fields);

    AdminTokenType adminToken{};
    std::uint32_t packageDetail = 0;
};

} // namespace ZubZorphAPI::Models
