#pragma once

#include <filesystem>
#include <fstream>
#include <string_view>

/// A text file in the folder "Services" of the data folder, to which a stand-in appends what it would have sent away.
/// When it is full it replaces the one older file that is kept beside it.
class CappedLogFile {
public:
    explicit CappedLogFile(std::string_view name);

    /// A disk that cannot be written, or anything but a file in its place, loses the line; nothing depends on these
    /// files.
    void AppendLine(std::string_view line);

private:
    std::filesystem::path path;
    std::ofstream file;
};
