#pragma once

#include "baker/files.h"

namespace baker {

using Arguments = std::vector<std::string>;

/// A temporary folder for the files that programs hand each other, deleted with this object.
class Workbench {
public:
    Workbench();
    ~Workbench();
    Workbench(const Workbench&) = delete;
    Workbench& operator=(const Workbench&) = delete;

    /// A path in the folder that has not been handed out yet.
    Path NewFile(std::string_view extension);

    /// Runs a program from the search path, without a shell, and returns all that it printed. Throws if it fails.
    std::string Run(Arguments command);

private:
    Path folder;
    int fileCount = 0;
};

/// Appends the space-separated words of `text`. For fixed words and numbers, not for paths.
void AppendWords(Arguments& arguments, std::string_view text);

std::vector<std::string> SplitWords(std::string_view text);

} // namespace baker
