#include "baker/bakery.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fmt/format.h>

namespace baker {

namespace fs = std::filesystem;

namespace {

constexpr char LOCK_FILE[] = ".lock";

Path InCache(const Path& cache, std::string_view key, std::string_view extension) {
    return cache / key.substr(0, 2) / fmt::format("{}{}", key, extension);
}

/// Sets the file's time to now, which is how the cache remembers its last use. False if the file is not there.
bool MarkUsed(const Path& file) {
    std::error_code error;
    fs::last_write_time(file, fs::file_time_type::clock::now(), error);
    return !error;
}

} // namespace

Path Bakery::Cached(std::string_view key, std::string_view extension, const FileMaker& make) const {
    const Path file = InCache(cache, key, extension);
    if (!MarkUsed(file)) {
        MakeAtomically(file, make);
    }
    return file;
}

Path Bakery::FromCache(std::string_view key, std::string_view extension) const {
    const Path file = InCache(cache, key, extension);
    MarkUsed(file);
    return file;
}

Path Bakery::Publish(const Path& file, const Path& name) const {
    WriteIfChanged(out / name, ReadFile(file));
    return out / name;
}

CacheLease::CacheLease(const Path& cache) : cache(cache) {
    fs::create_directories(cache);
    descriptor = open((cache / LOCK_FILE).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0 || flock(descriptor, LOCK_SH) != 0) {
        throw std::runtime_error(fmt::format("cannot lock the cache {}", cache.string()));
    }
}

CacheLease::~CacheLease() {
    if (descriptor >= 0) {
        close(descriptor);
    }
}

void CacheLease::Prune() {
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        return;
    }
    const auto unusedSince = fs::file_time_type::clock::now() - std::chrono::days(UNUSED_DAYS);
    std::error_code error;
    for (const Path& file : FindFiles(cache, "")) {
        if (file.filename() != LOCK_FILE && fs::last_write_time(file, error) < unusedSince && !error) {
            fs::remove(file, error);
        }
    }
    flock(descriptor, LOCK_SH);
}

} // namespace baker
