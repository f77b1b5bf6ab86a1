/*
 * Adds the button's notification object to the fields that Component describes.
 */
#include "game/daily/win_streaks/win_streak_button.h"

#include "engine/core/fields.h"

void WinStreakButton::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("notificationObject", notificationObject);
}
