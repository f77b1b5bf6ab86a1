#pragma once

#include "engine/core/ordered_map.h"
#include "game/server/transport/data_controller.h"
#include "game/server/transport/models/currency_models.h"
#include "game/server/transport/zub_zorph_services.h"

#include <set>

namespace Gifts {
class ConsumableItem;
}

namespace ZubZorphAPI {

/// The prizes that the server has put aside for the player. They come with the login, and are claimed by the package.
class UserInventoryService : public DataController {
public:
    using Items = std::vector<std::shared_ptr<Gifts::ConsumableItem>>;

    struct Package {
        /// The entries' description in lower case; empty when there is no package.
        std::string catalogId;
        Items items;
    };

    /// Entries that are already held are skipped.
    void ParseInventoryItems(const std::vector<Models::InventoryInfo>& entries);
    bool IsInventoryAvailable(const std::string& inventoryCatalogID) const;
    Package TryToGetNextAvailableInventory() const;
    /// Grants the package's items and tells the server. A package that is gone grants nothing.
    void CollectInventoryItems(const std::string& inventoryCatalogID, const Items& consumableItems);

    TaskOf<Models::InventoryInfoResult> GetUserInventory();

private:
    OrderedMap<std::string, std::vector<Models::InventoryInfo>> inventories;
    /// Also those that were claimed, which a second sign-in may list again before the server has heard of the claim.
    std::set<std::int64_t> knownEntryIds;
};

} // namespace ZubZorphAPI
