#pragma once

#include "engine/assets/prefab.h"
#include "game/event_face/in_game_event_type.h"

#include <optional>

namespace InGameEvents {

/// The live events of the game, in the order in which they are started, saved and shown. Each type adds a file under
/// catalogs/events/InGameEventCatalog/, which also holds what the event brings to the shared screens. Of two with the
/// same type, the first counts.
class InGameEventCatalog : public Object {
public:
    struct Entry {
        void Describe(Fields& fields);
        /// The type of the event, or else the one given.
        InGameEventType Type() const;

        /// Has an `InGameEvent`, and lives under the manager. Empty for an event that is only a shell so far.
        Prefab event;
        /// Has an `InGameEventUIController`, and is made anew in each menu. It may be empty.
        Prefab uiController;
        /// The type of a shell; an event's own prefab names it otherwise.
        std::optional<InGameEventType> type;
        /// The ranks of the kinds of candidate that the event offers the menu: [creation, show-up], lower first. A
        /// kind without a creation rank (null) is an invitation: it shows alone, and only when nothing ranked and no
        /// tutorial is due.
        std::map<std::string, std::pair<std::optional<int>, int>> menuFlow;
        /// Where its warning comes among those of the continue panel, lower first; 0 for none.
        int continueField = 0;
        /// Where its bar comes among those of the level's details, lower first; 0 for none.
        int preLevelBar = 0;
        /// Where its pin comes among those that slide in as a level starts, lower first; 0 for none.
        int gameplayPin = 0;
        /// Whether a tutorial introduces the event and starts its first run. Without one the first run starts as the
        /// later runs do.
        bool activationTutorial = false;
    };

    /// The entries that have an event, one for each type.
    static std::vector<Entry> Entries();
    /// Every entry, shells too, in the order of the files.
    static const std::vector<Entry>& AllEntries();
    /// The first entry of the type, or null.
    static const Entry* Find(InGameEventType type);

    void Describe(Fields& fields) override;

private:
    std::vector<Entry> events;
};

} // namespace InGameEvents
