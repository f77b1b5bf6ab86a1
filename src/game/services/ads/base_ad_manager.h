#pragma once

#include "engine/core/task.h"

namespace Ads {

// NOT BUILT YET
/// Loads and shows ads.
class BaseAdManager {
public:
    static BaseAdManager* Instance() {
        static BaseAdManager instance;
        return &instance;
    }

    Task CheckAdManagerState() { return {}; }
    /// Empty JSON stands for the default settings.
    void SetRemoteData(const std::string& json) {}
};

} // namespace Ads
