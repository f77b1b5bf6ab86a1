#pragma once

#include <string>
#include <vector>

/// What the game hands itself when it starts again: the same folder, server and scene, but not the options that only
/// a first start may take, such as the level of a new profile.
std::vector<std::string> RestartArguments(const std::vector<std::string>& arguments);

/// Replaces this process with a new start of the same program. Returns only when that cannot be done.
void StartAgain(const std::vector<std::string>& arguments);
