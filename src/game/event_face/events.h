#pragma once

#include "engine/core/ordered_map.h"
#include "engine/core/task.h"
#include "game/event_face/in_game_event.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class GameUnit;

namespace Gifts {
class InGameEventToken;
}

/// What the rest of the game asks of the live events as a whole, without naming the manager that runs them: finding an
/// event, what a level earns them, the menu's moments, and the server's copies. The events' manager fills these in.
/// Unless a function says otherwise, it expects the manager, which comes with the loading scene; ask `AreThere` where
/// it may not be there yet.
namespace InGameEvents::Events {

/// Where the remote configuration keeps the events' rules.
inline constexpr char REMOTE_DATA_KEY[] = "InGameEventRemoteData";

/// What a win earns an event. The amount includes the reward multiplier, which is kept for display.
struct CachedItem {
    int amount = 0;
    int multiplier = 1;
};
using CachedItems = OrderedMap<Ref<InGameEvent>, CachedItem>;

// Finding events.

/// Whether the events' manager is there.
bool AreThere();
/// False while the game's settings or the debug flag keep the events from starting. It needs no manager.
bool IsSwitchedOn();
/// Empty when there is no such event.
Ref<InGameEvent> Find(InGameEventType type);
/// A copy of the list, which the caller may walk while events start or end.
std::vector<Ref<InGameEvent>> All();
/// The first event that has the face `Face`, one of the interfaces that an event may add; empty when none has. The
/// rest of the game finds an event of its own rules by what it does, never by its class.
template <class Face>
Ref<InGameEvent> FindWith() {
    for (const Ref<InGameEvent>& event : All()) {
        if (event.Is<Face>()) {
            return event;
        }
    }
    return nullptr;
}
/// Whether the event could start now, and with what.
InGameEventActivationInfo ReadinessToActivate(InGameEventType type);
/// Starts the run that an activation answer allows.
void Activate(const Ref<InGameEvent>& event, const InGameEventActivationInfo& activationInfo, bool checkUIController);
/// Notes that a push message has named the event.
void ForceRefresh(InGameEventType type);

// What a level earns them.

/// A copy. With `checkInvalidScores` the entries that can no longer be credited are dropped first.
CachedItems CachedItemsOfTheLevel(bool checkInvalidScores);
/// Credits the entries, and saves.
void CollectCachedItems();
void ResetCachedItems();
/// One draw for each active event that drops pieces into levels.
std::vector<std::shared_ptr<GameUnit>> GameUnits();
void ResetSpawnConditions();
Task CollectTokenFromGift(std::shared_ptr<Gifts::InGameEventToken> token);

// The menu.

/// Lets each event move its menu button, when its score has changed without a level.
Task AnimateSelfAnimations();
/// Lets the first button that has a message show it.
void DisplayButtonMessages();
/// The window's text for the event, if its assets may be fetched ahead of its start.
std::optional<std::string> WindowToDownloadAssetsAhead(InGameEventType type);
/// Where bubbles start and tokens land on the event's menu button; empty outside the menu or without a button.
Ref<Node> ButtonOrigin(const InGameEvent& event);
/// Brings the event's menu button up to date, such as when the tokens of a win have landed on it; nothing outside
/// the menu.
Task RefreshButtonProgression(const InGameEvent& event, bool withAnimation);

// The server's copies and the remote configuration.

/// Takes the calendar's JSON, and applies it once the remote configuration is in and no level is being played.
void TakeCalendar(const std::string& calendarJson);
/// Installs the rules of the remote configuration; an empty text means none. Without a text the present ones stay.
void OverrideRemoteData(const std::optional<std::string>& json);
/// The records as they were last saved.
std::string SerializedData();
/// Without `modifyRuntimeScripts` the server's copy is only stored, and takes effect at the next start.
void OverrideLocalDataByCloudData(const std::string& json, bool modifyRuntimeScripts);
/// Sets the timers from the server's clock, which has just been read.
void ResyncTimersToServer();

} // namespace InGameEvents::Events
