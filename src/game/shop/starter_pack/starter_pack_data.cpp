/*
 * Makes the record of a pack that has not started, and lists its stored fields.
 */
#include "game/shop/starter_pack/starter_pack_data.h"

#include "engine/core/clock.h"

StarterPackData StarterPackData::New() {
    StarterPackData data;
    const DateTime longAgo = Clock::Now().AddYears(-2);
    data.SetStartTime(longAgo);
    data.SetFinishTime(longAgo);
    return data;
}

void StarterPackData::Describe(Fields& fields) {
    // The quoted names are the keys of the stored record, so renaming one loses that value for
    // existing players.
    fields("remainingSeconds", remainingSeconds);
    fields("lastShowedDay", lastShowedDay);
    fields("isActivated", isActivated);
    fields("jsonStartDateTime", jsonStartDateTime);
    fields("jsonFinishDateTime", jsonFinishDateTime);
    fields("saveDate", saveDate);
}
