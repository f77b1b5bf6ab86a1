/*
 * Appends lines to a file that is opened on the first write and kept open, and starts a new one
 * once it passes 1,048,576 bytes.
 */
#include "standins/capped_log_file.h"

#include "engine/platform/paths.h"

namespace {
constexpr std::streamoff MAX_BYTES = 1 << 20;
}

CappedLogFile::CappedLogFile(std::string_view name) : path(Paths::Data() / "Services" / name) {}

void CappedLogFile::AppendLine(std::string_view line) {
    std::error_code ignored;
    if (!file.is_open()) {
        std::filesystem::create_directories(path.parent_path(), ignored);
        // Opening a named pipe would wait for a reader, for good.
        const std::filesystem::file_status status = std::filesystem::status(path, ignored);
        if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
            return;
        }
        file.open(path, std::ios::app);
    }
    file << line << std::endl;
    // Checked after writing, so the line that crosses the limit stays whole in the old file. The
    // next call opens a new one.
    if (file.tellp() > MAX_BYTES) {
        file.close();
        std::filesystem::rename(path, path.string() + ".old", ignored);
    }
}
