#pragma once

#include "engine/services/service.h"

/// The remote configuration service: texts by key, which the makers of the game can change without an update.
class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;

    /// Fetches the values and puts them in force; false when that failed. It may take any time.
    virtual TaskOf<bool> FetchAndActivate() = 0;
    /// Nothing for a key that the configuration in force lacks.
    virtual std::optional<std::string> Text(const std::string& key) const = 0;
};
