#include "game/startup/app_version_datas.h"

namespace {

constexpr const char* DEFAULT_MAX_VERSION = "5";

} // namespace

AppVersionDatas::AppVersionDatas(const std::string& minVersion, const std::string& maxVersion)
    : minVersion_iOS(minVersion), maxVersion_iOS(maxVersion.empty() ? DEFAULT_MAX_VERSION : maxVersion),
      minVersion_Android(minVersion_iOS), maxVersion_Android(maxVersion_iOS) {}

void AppVersionDatas::Describe(Fields& fields) {
    fields("minVersion_iOS", minVersion_iOS);
    fields("maxVersion_iOS", maxVersion_iOS);
    fields("minVersion_Android", minVersion_Android);
    fields("maxVersion_Android", maxVersion_Android);
}
