#pragma once

#include <string_view>

struct AppVersionDatas;

namespace Extensions {

/// A number that orders versions: "3.4.0" gives 3.04, and an empty text 0. Throws std::invalid_argument for a part that
/// is not an integer.
float GetVersionValue(std::string_view versionString);
/// Whether the game's version lies in the record's Android range, ends included. A malformed range is logged and holds
/// no version.
bool IsValidVersion(const AppVersionDatas& versionDatas);

} // namespace Extensions
