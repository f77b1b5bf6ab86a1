/*
 * Copies one version range to both platforms and describes the four limits as separate fields, so
 * that described data can still differ between iOS and Android.
 */
#include "game/startup/app_version_datas.h"

AppVersionDatas::AppVersionDatas(const std::string& minVersion, const std::string& maxVersion)
    : minVersion_iOS(minVersion), maxVersion_iOS(maxVersion), minVersion_Android(minVersion),
      maxVersion_Android(maxVersion) {}

void AppVersionDatas::Describe(Fields& fields) {
    fields("minVersion_iOS", minVersion_iOS);
    fields("maxVersion_iOS", maxVersion_iOS);
    fields("minVersion_Android", minVersion_Android);
    fields("maxVersion_Android", maxVersion_Android);
}
