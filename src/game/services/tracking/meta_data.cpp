/*
 * Maps the members of a tracking request to the JSON keys of the request body and the batch files.
 * EventTrackingRequest holds a list of MetaData, and each of these nests the player's profile,
 * inventory, team and the event's own data. Since a batch file is posted as it was written, files
 * saved before a key is changed here still go out with the old key.
 */
#include "game/services/tracking/meta_data.h"

void UserMetaData::Describe(Fields& fields) {
    fields("levelAt", levelAt);
    fields("levelId", levelId);
    fields("bonusLevel", bonusLevel);
    fields("bonusLevelScore", bonusLevelScore);
    fields("isBonusModeActive", isBonusModeActive);
    fields("platform", platform);
    fields("device", device);
    fields("manufacturer", manufacturer);
    // This key and the two campaign keys at the end differ from their member names, so a renamed
    // member must leave its key alone.
    fields("os_version", osVersion);
    fields("currentFps", currentFps);
    fields("installedAt", installedAt);
    fields("countryCode", countryCode);
    fields("totalPayment", totalPayment);
    fields("eloRank", eloRank);
    fields("currentEloScore", currentEloScore);
    fields("winStreakGroup", winStreakGroup);
    fields("winStreakCount", winStreakCount);
    fields("totalAttemptAtCurrentLevel", totalAttemptAtCurrentLevel);
    fields("sessionCount", sessionCount);
    fields("totalSessionTime", totalSessionTime);
    fields("activeEvents", activeEvents);
    fields("availableEvents", availableEvents);
    fields("passType", passType);
    fields("passStage", passStage);
    fields("notificationState", notificationState);
    fields("avatarId", avatarId);
    fields("testRoutingValue", testRoutingValue);
    fields("splitTestName", splitTestName);
    fields("network", network);
    fields("adgroup", adgroup);
    fields("creative", creative);
    fields("AFCampaign", afCampaign);
    fields("AFCampaignCode", afCampaignCode);
}

void InventoryMetaData::Describe(Fields& fields) {
    fields("coin", coin);
    fields("life", life);
    fields("horizontal", horizontal);
    fields("cross", cross);
    fields("bomb", bomb);
    fields("hammer", hammer);
    fields("firework", firework);
    fields("pinwheel", pinwheel);
    fields("exVoucher", exVoucher);
    fields("streakFreeze", streakFreeze);
    fields("unlimitedLife", unlimitedLife);
    fields("unlimitedHorizontal", unlimitedHorizontal);
    fields("unlimitedCross", unlimitedCross);
    fields("unlimitedBomb", unlimitedBomb);
    fields("unlimitedRewardMultiplier", unlimitedRewardMultiplier);
}

// An unset member is left out, but a set one is written even at 0, so a team score of 0 can be
// told from an unknown one.
void TeamMetaData::Describe(Fields& fields) {
    fields("id", id);
    fields("score", score);
    fields("size", size);
    fields("activity", activity);
    fields("activityType", activityType);
    fields("userLifeHelpCount", userLifeHelpCount);
}

void MetaData::Describe(Fields& fields) {
    fields("userId", userId);
    fields("advertisingId", advertisingId);
    fields("previousEventId", previousEventId);
    fields("eventId", eventId);
    fields("eventType", eventType);
    fields("eventName", eventName);
    fields("appVersion", appVersion);
    fields("buildNo", buildNo);
    fields("eventTimestamp", eventTimestamp);
    fields("eventVersion", eventVersion);
    fields("connectionType", connectionType);
    fields("sessionId", sessionId);
    fields("sessionTime", sessionTime);
    fields("userMeta", userMeta);
    fields("inventory", inventory);
    fields("teamInfo", teamInfo);
    fields("eventData", eventData);
}

// Stays a list even for one event, so the service gets the same body shape for single sends and
// batches.
void EventTrackingRequest::Describe(Fields& fields) {
    fields("events", events);
}
