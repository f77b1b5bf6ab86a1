#pragma once

#include <string>

/// How many times the server has taken a name that the player gave themselves; kept with the player's settings,
/// which both name panels share.
namespace NicknameSetCount {

int Get();
/// Counts one more change, never past the largest count.
void Increase();
/// "Avatar/UsernameChangeCount" with the changes that are left of `maxChanges`.
std::string LeftText(int maxChanges);

} // namespace NicknameSetCount
