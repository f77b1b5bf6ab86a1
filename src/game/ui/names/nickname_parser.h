#pragma once

#include <string>
#include <vector>

namespace NicknameParser {

/// Different random names for simulated players, none of them the player's own; fewer when the list runs out.
std::vector<std::string> GetNicknames(const std::string& currentNickname, int count);

} // namespace NicknameParser
