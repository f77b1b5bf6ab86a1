/*
 * Registers CollectAndWin under its event type and logs the event's score once the cached score
 * has been collected.
 */
#include "game/events/duel_collection/collect_and_win/collect_and_win.h"

#include "game/events/framework/in_game_event_system.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/flow/menu_offers.h"

namespace InGameEvents {

REGISTER_UNBUILT_EVENT(CollectAndWin, InGameEventType::CollectAndWin);

void CollectAndWin::OnCachedScoreCollected() {
    LogCollectedEventScore();
}

} // namespace InGameEvents
