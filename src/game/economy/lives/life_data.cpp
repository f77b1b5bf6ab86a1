/*
 * Maps the stored lives record and the daily free slots to named fields, and turns a slot into a
 * point in time or a received life.
 */
#include "game/economy/lives/life_data.h"

#include "game/startup/time_controller.h"

using namespace ZubZorphAPI::Models;

void LifeData::Describe(Fields& fields) {
    fields("lifeCount", lifeCount);
    fields("classicTimer", classicTimer);
    fields("infinityTimer", infinityTimer);
    fields("saveDate", saveDate);
    fields("lastLifeRequestExpireDate", lastLifeRequestExpireDate);
    fields("isSimulable", isSimulable);
    fields("userLifeInfos", userLifeInfos);
    fields("nextFreeExtraLifeTime", nextFreeExtraLifeTime);
    fields("MaxLifeCount", maxLifeCount);
}

void DailyFreeLife::Describe(Fields& fields) {
    fields.Required("utcHour", utcHour);
    fields.Required("nickname", nickname);
}

DateTime DailyFreeLife::GetDateTime(std::optional<DateTime> date) const {
    return (date ? *date : TimeController::Instance()->CurrentTime()).Date().AddHours(utcHour);
}

UserLifeInfo DailyFreeLife::GetUserLifeInfo(DateTime sendDateTime) const {
    UserLifeInfo info;
    info.fromNickname = nickname;
    // The slot's own hour replaces the time of day passed in: 17:40 with a `utcHour` of 9 is
    // stamped 09:00 of the same day.
    info.sendDate = GetDateTime(sendDateTime);
    info.status = LifeStatus::Active;
    info.lifeSource = LifeSource::FreeLife;
    return info;
}
