/*
 * Registers the path's continue page, which adds nothing to its base.
 */
#include "game/events/offer_path_team/streak_path/streak_path_custom_field.h"

REGISTER_TYPE(StreakPathCustomField);
