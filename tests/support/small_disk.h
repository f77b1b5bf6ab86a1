#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/mount.h>

/// While it lives, the folder is a disk of its own that holds only so many bytes, which a test fills as a full disk is.
/// Only root may make one.
class SmallDisk {
public:
    SmallDisk(const std::filesystem::path& folder, const std::string& size) : folder(folder) {
        std::filesystem::create_directories(folder);
        const std::string options = "size=" + size + ",mode=0700";
        isMounted = mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
        EXPECT_TRUE(isMounted) << "cannot mount a disk on " << folder << ": " << std::strerror(errno);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk() {
        if (isMounted) {
            umount2(folder.c_str(), MNT_DETACH);
        }
    }

    bool IsMounted() const { return isMounted; }

    /// Fills the disk up, but for so many bytes.
    void Fill(std::uintmax_t leaving) const {
        const std::filesystem::path filler = folder / "filler";
        {
            std::ofstream stream(filler, std::ios::binary);
            const std::string block(4096, 'x');
            while (stream.write(block.data(), block.size())) {
            }
        }
        const std::uintmax_t full = std::filesystem::file_size(filler);
        std::filesystem::resize_file(filler, full > leaving ? full - leaving : 0);
    }

private:
    std::filesystem::path folder;
    bool isMounted = false;
};
