#pragma once

#include "engine/assets/prefab.h"

namespace InGameEvents {

/// The live events of the game, in the order in which they are started, saved and shown. Each adds a file under
/// catalogs/events/InGameEventCatalog/. Of two with the same type, the first counts.
class InGameEventCatalog : public Object {
public:
    struct Entry {
        void Describe(Fields& fields);

        /// Has an `InGameEvent`, and lives under the manager.
        Prefab event;
        /// Has an `InGameEventUIController`, and is made anew in each menu. It may be empty.
        Prefab uiController;
    };

    static std::vector<Entry> Entries();

    void Describe(Fields& fields) override;

private:
    std::vector<Entry> events;
};

} // namespace InGameEvents
