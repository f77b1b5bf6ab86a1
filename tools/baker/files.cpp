#include "baker/files.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <fstream>
#include <set>
#include <stdexcept>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <openssl/sha.h>
#include <unistd.h>

namespace baker {

namespace fs = std::filesystem;

std::string ReadFile(const Path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::string content(stream ? fs::file_size(path) : 0, '\0');
    if (!stream.read(content.data(), std::ssize(content))) {
        throw std::runtime_error(fmt::format("cannot read {}", path.string()));
    }
    return content;
}

void WriteFile(const Path& path, std::string_view content) {
    std::ofstream stream(path, std::ios::binary);
    if (!stream.write(content.data(), std::ssize(content)).flush()) {
        throw std::runtime_error(fmt::format("cannot write {}", path.string()));
    }
}

void MakeAtomically(const Path& path, const FileMaker& make) {
    static std::atomic<int> serial;
    fs::create_directories(fs::absolute(path).parent_path());
    const Path temporary = path.parent_path() / fmt::format(".{}-{}-{}", getpid(), ++serial, path.filename().string());
    try {
        make(temporary);
        fs::rename(temporary, path);
    } catch (...) {
        fs::remove(temporary);
        throw;
    }
}

void WriteIfChanged(const Path& path, std::string_view content) {
    if (fs::exists(path) && fs::file_size(path) == content.size() && ReadFile(path) == content) {
        return;
    }
    MakeAtomically(path, [content](const Path& temporary) { WriteFile(temporary, content); });
}

std::vector<Path> FindFiles(const Path& folder, std::string_view extension) {
    std::vector<Path> files;
    if (!fs::is_directory(folder)) {
        return files;
    }
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().native().ends_with(extension)) {
            files.push_back(entry.path());
        }
    }
    std::ranges::sort(files);
    return files;
}

void RemoveAllBut(const Path& folder, const std::vector<Path>& kept) {
    const std::set<Path> keptSet(kept.begin(), kept.end());
    for (const Path& file : FindFiles(folder, "")) {
        if (!keptSet.contains(file)) {
            fs::remove(file);
        }
    }
}

std::string Hash(std::initializer_list<std::string_view> parts) {
    constexpr int KEPT_BYTES = 16;
    std::string joined;
    for (std::string_view part : parts) {
        joined += fmt::format("{}:", part.size());
        joined += part;
    }
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(joined.data()), joined.size(), digest.data());
    return fmt::format("{:02x}", fmt::join(digest.begin(), digest.begin() + KEPT_BYTES, ""));
}

} // namespace baker
