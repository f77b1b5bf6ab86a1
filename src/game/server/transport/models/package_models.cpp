#include "game/server/transport/models/package_models.h"

#include "engine/core/fields.h"

namespace ZubZorphAPI::Models {

void PackageInfo::Describe(Fields& fields) {
    fields("packageId", packageId);
    fields("packageName", packageName);
    fields("description", description);
    fields("isActive", isActive);
    DescribeUtc(fields, "startDate", startDate);
    DescribeUtc(fields, "endDate", endDate);
    DescribeUtc(fields, "createDate", createDate);
}

void PackageCurrencyInfo::Describe(Fields& fields) {
    fields("packageId", packageId);
    fields("packageCurrencyId", packageCurrencyId);
    fields("currencyId", currencyId);
    fields("currencyName", currencyName);
    fields("currencyAmount", currencyAmount);
    fields("currencyStatus", currencyStatus);
    fields("isActive", isActive);
    DescribeUtc(fields, "startDate", startDate);
    DescribeUtc(fields, "endDate", endDate);
    DescribeUtc(fields, "createDate", createDate);
    DescribeUtc(fields, "updateDate", updateDate);
}

void GetPackageDetailsResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("package", package);
    fields("currencyInfos", currencyInfos);
}

void AddPackageToUserCurrencyRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("id", id);
    fields("packageId", packageId);
    ZubZorphRequestCommon::Describe(fields);
}

void AddPackageToUserCurrencyResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("currencyInfoResult", currencyInfoResult);
}

void PackageDetail::Describe(Fields& fields) {
    fields("package", package);
    fields("currency", currency);
}

void GetPackageDetailsRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("packageDetail", packageDetail);
    ZubZorphRequestCommon::Describe(fields);
}

} // namespace ZubZorphAPI::Models
