/*
 * Names the members of the player's stored records, of the messages that carry lists of them, and
 * of the preferences content. A UserData holds its content as optional text with a type beside it,
 * so a reader has to look at dataType before interpreting userDataValue. The two results that
 * extend the envelope describe it first, and the request describes it last.
 */
#include "game/server/transport/models/user_data_models.h"

#include "engine/core/fields.h"

namespace ZubZorphAPI::Models {

void UserData::Describe(Fields& fields) {
    fields("userDataId", userDataId);
    fields("dataType", dataType);
    fields("userDataValue", userDataValue);
}

void UpdateUserDataResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("userId", userId);
    fields("userDataList", userDataList);
}

void GetUserDataResult::Describe(Fields& fields) {
    ZubZorphResultCommon::Describe(fields);
    fields("userId", userId);
    fields("userDataList", userDataList);
}

// Describes the same two fields as GetUserDataResult but makes no envelope call, since this struct
// has no base.
void UserDataResult::Describe(Fields& fields) {
    fields("userId", userId);
    fields("userDataList", userDataList);
}

void GetUserDataRequest::Describe(Fields& fields) {
    fields("adminToken", adminToken);
    fields("userId", userId);
    // Singular in name, but the member is a list, so one request can ask for several types.
    fields("userDataType", userDataType);
    ZubZorphRequestCommon::Describe(fields);
}

void PlayerPrefData::Describe(Fields& fields) {
    fields("notifications", notifications);
    fields("facebookFollowClicked", facebookFollowClicked);
    fields("instagramFollowClicked", instagramFollowClicked);
    fields("nicknameSetCount", nicknameSetCount);
    fields("teamServiceState", teamServiceState);
    fields("collectedSpecialLevelIndexes", collectedSpecialLevelIndexes);
    fields("collectedSpecialTimePeriodGifts", collectedSpecialTimePeriodGifts);
    fields("userInfoTutorial", userInfoTutorial);
    fields("appVersion", appVersion);
    fields("isLeaderboardTabSeen", isLeaderboardTabSeen);
    fields("isUserNameChanged", isUserNameChanged);
    fields("eventTrackingProperties", eventTrackingProperties);
    // This date and the next use the plain call and not DescribeUtc; firstSessionTime is a local
    // time.
    fields("lastDailyLifeGiftTime", lastDailyLifeGiftTime);
    fields("firstSessionTime", firstSessionTime);
    // The last four members are optional, so a copy that lacks them stays distinct from one that
    // holds a score of 0.
    fields("rankingScore", rankingScore);
    fields("cachedRankingScore", cachedRankingScore);
    fields("levelTryCount", levelTryCount);
    fields("gameplayHistory", gameplayHistory);
}

} // namespace ZubZorphAPI::Models
