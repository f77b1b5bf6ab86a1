#pragma once

#include "engine/platform/files.h"
#include "engine/platform/paths.h"

#include <cstdint>
#include <string>
#include <vector>

/// The saved game as a kill at this moment would leave it: the file and the log of commits not yet copied into it.
class KilledSave {
public:
    KilledSave() {
        for (const char* name : NAMES) {
            contents.push_back(Files::Read(Paths::Data() / name));
        }
    }

    /// Puts it back in place of what a clean close made of it.
    void PutBack() const {
        for (std::size_t index = 0; index < contents.size(); ++index) {
            Files::Write(Paths::Data() / NAMES[index], contents[index]);
        }
    }

    const std::string& Log() const { return contents.back(); }
    std::size_t LogSize() const { return Log().size(); }

private:
    static constexpr const char* NAMES[] = {"preferences.sqlite", "preferences.sqlite-wal"};
    std::vector<std::string> contents;
};

/// The size of a log that holds this many of the frames, each a page, that its commits append: 0 frames is the log's
/// header alone.
inline std::uintmax_t LogOfFrames(int frames) {
    constexpr std::uintmax_t LOG_HEADER = 32;
    constexpr std::uintmax_t FRAME = 24 + 4096;
    return LOG_HEADER + frames * FRAME;
}
