#pragma once

#include "game/services/tracking/base_event.h"
#include "game/services/tracking/meta_data.h"

/// Puts ids, versions and snapshots of the player around events. The player's id, the versions and the device are read
/// once, when the wrapper is made. A manager that is missing leaves its members empty.
class MetaDataWrapper {
public:
    explicit MetaDataWrapper(const std::string& eventVersion);

    /// Each record is chained to the one before, whether or not that was delivered.
    MetaData GetMetaData(const std::string& eventName, const BaseEvent& event);

private:
    /// The members that all records share.
    MetaData captured;
};
