#pragma once

#include "game/foundation/constants.h"
#include "game/foundation/progress/user_data_controller.h"

/// The first levels follow one another without the menu, and offer no way out to it.
inline bool IsPastStarterLevels() {
    return UserDataController::Instance()->lastSubmittedLevel >= Constants::STARTER_LEVELS;
}
