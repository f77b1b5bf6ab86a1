#pragma once

#include "engine/core/fields.h"

/// The versions of the game for which something from the remote configuration holds. Ask Extensions::IsValidVersion.
struct AppVersionDatas {
    AppVersionDatas() = default;
    /// The same range on both platforms, kept as the server would write it: an empty maximum admits no version.
    AppVersionDatas(const std::string& minVersion, const std::string& maxVersion);

    void Describe(Fields& fields);

    std::string minVersion_iOS;
    std::string maxVersion_iOS;
    std::string minVersion_Android;
    std::string maxVersion_Android;
};
