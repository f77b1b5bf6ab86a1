#pragma once

#include "baker/files.h"

namespace baker {

/// Runs `job` for each index below `count`, on all cores. All jobs run even if some throw; then one error is thrown
/// that lists each different message on its own line.
void RunInParallel(size_t count, const std::function<void(size_t)>& job);

/// Runs `work` and puts the file's name in front of any error from it.
void Blaming(const Path& file, const std::function<void()>& work);

} // namespace baker
