/*
 * Moves a team's required level in steps of 50, bounded by the player's progress and the game's
 * cap.
 */
#include "game/social/teams/required_level.h"

#include "engine/assets/phrases.h"
#include "engine/core/strings.h"
#include "game/foundation/constants.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/ui/messages/warning_message_text.h"

#include <algorithm>

namespace Menu::UI::Team::RequiredLevel {

int Cap() {
    return UserDataController::Instance()->levelCount + ::Constants::MAX_ULTIMATE_LEVEL;
}

std::optional<int> Raise(int current) {
    // Integer division rounds down: index 137 gives 100. From 50, Raise returns 100; from 100 it
    // warns with 100 + 50 + 1 = 151 and returns nothing.
    const int reached = UserDataController::Instance()->shownLevelIndex / LEVEL_STEP * LEVEL_STEP;
    const int limit = std::min({reached, Cap(), current + LEVEL_STEP});
    if (current < limit) {
        return limit;
    }
    WarningMessageText::Warning(
        Strings::Replace(Phrases::Get("Team/CreateTeam/LevelWarning"), "*", std::to_string(limit + LEVEL_STEP + 1)));
    return std::nullopt;
}

int Lower(int current) {
    return std::max(0, current - LEVEL_STEP);
}

} // namespace Menu::UI::Team::RequiredLevel
