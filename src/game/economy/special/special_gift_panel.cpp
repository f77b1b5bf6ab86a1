/*
 * Gives a time-limited panel its default start and combines its window with the record of
 * collected gifts.
 */
#include "game/economy/special/special_gift_panel.h"

#include "engine/core/clock.h"
#include "game/economy/special/special_gifts.h"

REGISTER_TYPE(SpecialGiftPanel);

void SpecialGiftPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("ID", ID);
}

DateTime SpecialGiftPanel::StartTime() const {
    return Clock::Now();
}

// The stored record is consulted only when the time lies inside the window.
bool SpecialGiftPanel::IsReadyToCollect(DateTime time) const {
    return IsBetweenTimeSpan(time) && SpecialGiftController::IsReadyToCollect(ID);
}
