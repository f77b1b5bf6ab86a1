#pragma once

#include "engine/core/frame_loop.h"
#include "engine/platform/paths.h"

#include <cstdlib>
#include <filesystem>

/// An empty data folder that the game uses for as long as this lives. Its end also ends the run.
class TemporaryDataFolder {
public:
    TemporaryDataFolder() {
        std::string name = std::filesystem::temp_directory_path() / "zubzorph-test-XXXXXX";
        if (!mkdtemp(name.data())) {
            throw std::system_error(errno, std::generic_category(), "Cannot make a temporary folder");
        }
        folder = name;
        Paths::SetData(folder);
    }
    TemporaryDataFolder(const TemporaryDataFolder&) = delete;

    ~TemporaryDataFolder() {
        FrameLoop::EndRun();
        Paths::SetData(previous);
        std::filesystem::remove_all(folder);
    }

    const std::filesystem::path& Path() const { return folder; }

private:
    std::filesystem::path previous = Paths::Data();
    std::filesystem::path folder;
};
