/*
 * Names the members of a stored user value and of the messages that ask for one or update it for a
 * Fields object.
 */
#include "game/server/transport/models/user_value_models.h"

#include "engine/core/fields.h"

namespace ZubZorphAPI::Models {

void UserValue::Describe(Fields& fields) {
    fields("id", id);
    fields("userId", userId);
    fields("userValueType", userValueType);
    fields("dataValue", dataValue);
    // An optional date, which DescribeUtc accepts like a plain one.
    DescribeUtc(fields, "updateDate", updateDate);
}

void UpdateUserValueResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("success", success);
}

void GetUserValueRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("userId", userId);
    fields("userValueType", userValueType);
    ZubZorphRequestCommon::Describe(fields);
}

void UpdateUserValueRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("userId", userId);
    fields("userValueType", userValueType);
    // The new text is described as userValue here, but as dataValue in the UserValue record.
    fields("userValue", userValue);
    ZubZorphRequestCommon::Describe(fields);
}

} // namespace ZubZorphAPI::Models
