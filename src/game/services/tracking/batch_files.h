#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

/// Request bodies that wait on the device to be sent again. A preference lists their names, oldest first; it may name
/// files that are gone.
class BatchFiles {
public:
    static std::filesystem::path Folder();

    /// Reads the stored list.
    BatchFiles();

    /// All the files may take together, so that reports never crowd the player's progress off the disk.
    static constexpr std::uintmax_t MAX_BYTES = 1024 * 1024;

    /// At either cap, the newest files make room. False when the disk refuses, or the body alone is over the cap.
    bool Add(const std::string& body, int maxFiles);
    std::optional<std::string> OldestName() const;
    /// Empty for a missing file.
    std::string Read(const std::string& name) const;
    /// The name goes even when its file will not.
    void Delete(const std::string& name);
    /// Deletes the stored list if no file is left.
    void ForgetIfEmpty() const;

private:
    void SaveNames() const;
    std::uintmax_t StoredBytes() const;

    std::vector<std::string> names;
};
