#pragma once

#include <string_view>

struct AppVersionDatas;

namespace Extensions {

/// Stands for the game's own version in a version field.
inline constexpr std::string_view CURRENT_VERSION = "current";

/// A number that orders versions: "3.4.0" gives 3.04, an empty text 0, and "current" the game's own version. Throws
/// std::invalid_argument for a part that is not an integer.
float GetVersionValue(std::string_view versionString);
/// Whether the game's version lies in the record's Android range, ends included. A malformed range is logged and holds
/// no version.
bool IsValidVersion(const AppVersionDatas& versionDatas);

} // namespace Extensions
