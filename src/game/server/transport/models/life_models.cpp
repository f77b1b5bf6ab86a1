#include "game/server/transport/models/life_models.h"

#include "engine/core/fields.h"

namespace ZubZorphAPI::Models {

void ConsumeUserLifeRequest::Describe(Fields& fields) {
    fields("userLifeId", userLifeId);
    fields("lifeSpendTime", lifeSpendTime);
    ZubZorphRequestCommon::Describe(fields);
}

void ConsumeUserLifeResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("success", success);
}

void LifeResult::Describe(Fields& fields) {
    fields("error", error);
    fields("userLifeRequestId", userLifeRequestId);
    fields("userId", userId);
    fields("nickName", nickName);
    fields("AvatarId", AvatarId);
    DescribeUtc(fields, "requestDate", requestDate);
    fields("requestedLifeCount", requestedLifeCount);
    fields("sendLifeCount", sendLifeCount);
    fields("givenLife", givenLife);
    DescribeUtc(fields, "fromZudOrivExpireDate", fromZudOrivExpireDate);
    fields("requestStatus", requestStatus);
}

void RequestLifeFromTeamRequest::Describe(Fields& fields) {
    fields("requestedLifeCount", requestedLifeCount);
    fields("afterThisDate", afterThisDate);
    ZubZorphRequestCommon::Describe(fields);
}

void LifeRequestInfo::Describe(Fields& fields) {
    fields("userId", userId);
    fields("nickName", nickName);
    DescribeUtc(fields, "lifeSendDate", lifeSendDate);
    fields("requestedLifeCount", requestedLifeCount);
}

void GetLifeRequestStatusResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("userLifeRequestId", userLifeRequestId);
    fields("requestedLifeCount", requestedLifeCount);
    fields("givenLifeCount", givenLifeCount);
    DescribeUtc(fields, "requestExpireDate", requestExpireDate);
    fields("lifeRequestDetail", lifeRequestDetail);
}

void SendLifeRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("userId", userId);
    fields("userLifeDetailRequestId", userLifeDetailRequestId);
    ZubZorphRequestCommon::Describe(fields);
}

void GetUserLifeRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("userId", userId);
    ZubZorphRequestCommon::Describe(fields);
}

void GetLifeRequestStatusRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("userId", userId);
    ZubZorphRequestCommon::Describe(fields);
}

void GetRequestedLifeListRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("userId", userId);
    ZubZorphRequestCommon::Describe(fields);
}

void GetRequestedLifeListResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("lifeRequestInfos", lifeRequestInfos);
}

} // namespace ZubZorphAPI::Models
