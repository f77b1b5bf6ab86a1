/*
 * Turns dotted version texts into single numbers, so that a range check becomes two comparisons.
 */
#include "game/foundation/extensions/versions.h"

#include "engine/core/log.h"
#include "engine/core/numbers.h"
#include "engine/core/strings.h"
#include "engine/platform/device.h"
#include "game/startup/app_version_datas.h"

namespace Extensions {

float GetVersionValue(std::string_view versionString) {
    constexpr double PART_BASE = 100;
    if (versionString == CURRENT_VERSION) {
        return GetVersionValue(Device::AppVersion());
    }
    if (versionString.empty()) {
        return 0;
    }
    double value = 0;
    double weight = 1;
    for (const std::string& part : Strings::Split(versionString, '.')) {
        // Each part weighs a hundredth of the one before: "3.4.12" gives 3 + 0.04 + 0.0012 =
        // 3.0412. The order holds while the parts after the first stay below 100; "1.100" would
        // equal "2".
        value += Numbers::ParseInt(part) * weight;
        weight /= PART_BASE;
    }
    return static_cast<float>(value);
}

bool IsValidVersion(const AppVersionDatas& versionDatas) {
    try {
        const float version = GetVersionValue(Device::AppVersion());
        // An empty maximum counts as 0, not as an open end, so it shuts out every version above 0.
        return GetVersionValue(versionDatas.minVersion_Android) <= version &&
               version <= GetVersionValue(versionDatas.maxVersion_Android);
    } catch (const std::invalid_argument& error) {
        Log::Error("A version range is malformed: {}", error.what());
        return false;
    }
}

} // namespace Extensions
