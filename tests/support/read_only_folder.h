/*
 * Makes paths immutable through the Linux inode flag for the length of a scope. The constructor
 * gathers the paths and then flags them, and the destructor takes the flag off the same list in
 * reverse. A path that cannot be changed fails the running test without stopping it.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <ranges>
#include <sys/ioctl.h>
#include <vector>

/// While it lives, the folder and its saved game, or all that it holds, cannot be changed, not even by root, as on a
/// disk mounted read-only.
class ReadOnlyFolder {
public:
    enum Scope { SavedGame, Everything };

    explicit ReadOnlyFolder(const std::filesystem::path& folder, Scope scope = SavedGame) {
        // The folder is in the list whatever the scope, as its own flag is what stops files from
        // being created, renamed or deleted in it.
        paths.push_back(folder);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (scope == Everything ||
                (entry.is_regular_file() && entry.path().filename().string().starts_with("preferences"))) {
                paths.push_back(entry.path());
            }
        }
        for (const std::filesystem::path& path : paths) {
            SetImmutable(path, true);
        }
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    ~ReadOnlyFolder() {
        for (const std::filesystem::path& path : std::views::reverse(paths)) {
            SetImmutable(path, false);
        }
    }

private:
    static void SetImmutable(const std::filesystem::path& path, bool isImmutable) {
        // Reading is enough for the flag calls, and an immutable file refuses to open for writing.
        // O_NONBLOCK keeps a FIFO from blocking here.
        const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        int flags = 0;
        // The flags are read first so that only the immutable bit changes.
        const bool isSet = descriptor >= 0 && ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0 &&
                           (flags = isImmutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL,
                            ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0);
        if (descriptor >= 0) {
            close(descriptor);
        }
        EXPECT_TRUE(isSet) << "Cannot change whether " << path << " is read-only: " << std::strerror(errno);
    }

    std::vector<std::filesystem::path> paths;
};
