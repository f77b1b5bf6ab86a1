/*
 * Keeps one received life as a record that describes and compares itself, with both methods
 * defined inline.
 */
#pragma once

#include "engine/core/date_time.h"
#include "engine/core/fields.h"

namespace ZubZorphAPI::Models {

// No numbers are given, so position decides: Active is 0, Used 1 and Cancelled 2. A name inserted
// in the middle shifts those after it.
NAMED_ENUM(LifeStatus, Active, Used, Cancelled);
NAMED_ENUM(LifeSource, Team, FreeLife);

/// One life that the player received.
struct UserLifeInfo {
    void Describe(Fields& fields) {
        fields("userLifeRequestId", userLifeRequestId);
        fields("userLifeId", userLifeId);
        fields("fromUserId", fromUserId);
        fields("fromNickname", fromNickname);
        fields("fromZudOrivExpireDate", fromZudOrivExpireDate);
        fields("sendDate", sendDate);
        fields("status", status);
        fields("lifeSpendDate", lifeSpendDate);
        fields("lifeSource", lifeSource);
    }

    // Compares all members, so two lives with equal ids but a different status are unequal, and a
    // member added later counts too.
    bool operator==(const UserLifeInfo&) const = default;

    int userLifeRequestId = 0;
    /// 0 for every free life.
    int userLifeId = 0;
    std::string fromUserId;
    std::string fromNickname;
    // Text, unlike UserPreviewInfo::zudOrivExpireDate, which is an optional DateTime.
    std::string fromZudOrivExpireDate;
    DateTime sendDate;
    std::optional<LifeStatus> status;
    std::optional<DateTime> lifeSpendDate;
    LifeSource lifeSource = LifeSource::Team;
};

} // namespace ZubZorphAPI::Models
