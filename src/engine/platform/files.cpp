#include "engine/platform/files.h"

#include <climits>
#include <fcntl.h>
#include <sys/stat.h>

#include "engine/core/log.h"
#include "engine/platform/file_descriptor.h"

namespace Files {
namespace {

using std::filesystem::path;

constexpr size_t CHUNK_SIZE = 64 * 1024;
constexpr size_t KILOBYTE = 1024;

void Require(bool succeeded, std::string_view action, const path& file) {
    if (!succeeded) {
        const int reason = errno;
        throw std::system_error(reason, std::generic_category(), fmt::format("Cannot {} {}", action, file.string()));
    }
}

void WriteAll(const FileDescriptor& descriptor, std::string_view bytes, const path& file) {
    while (!bytes.empty()) {
        const ssize_t written = TEMP_FAILURE_RETRY(write(descriptor.Number(), bytes.data(), bytes.size()));
        Require(written >= 0, "write", file);
        bytes.remove_prefix(written);
    }
    Require(fdatasync(descriptor.Number()) == 0, "write", file);
}

/// Up to `maxBytes`, and no more.
std::string ReadAll(const FileDescriptor& descriptor, const path& file, std::size_t maxBytes) {
    std::string bytes;
    std::array<char, CHUNK_SIZE> chunk;
    while (bytes.size() < maxBytes) {
        const std::size_t wanted = std::min(chunk.size(), maxBytes - bytes.size());
        const ssize_t count = TEMP_FAILURE_RETRY(read(descriptor.Number(), chunk.data(), wanted));
        Require(count >= 0, "read", file);
        if (count == 0) {
            break;
        }
        bytes.append(chunk.data(), count);
    }
    return bytes;
}

std::string_view KindOfEntry(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return S_ISCHR(mode) || S_ISBLK(mode) ? "a device" : "of an unknown kind";
}

/// Without blocking, a pipe opens at once, to be refused below.
constexpr int READ_FLAGS = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

/// What the opened entry is when it is no regular file, or nothing.
std::string_view IrregularKind(const FileDescriptor& descriptor, const path& file) {
    Require(descriptor.IsOpen(), "read", file);
    struct stat status{};
    Require(fstat(descriptor.Number(), &status) == 0, "read", file);
    return S_ISREG(status.st_mode) ? std::string_view() : KindOfEntry(status.st_mode);
}

} // namespace

path SetAside(const path& file, std::initializer_list<std::string_view> suffixes) {
    path aside;
    for (int number = 1; aside.empty() || std::filesystem::exists(aside); ++number) {
        aside = fmt::format("{}.damaged-{}", file.string(), number);
    }
    for (const std::string_view suffix : suffixes) {
        if (const path companion = file.string() + std::string(suffix); std::filesystem::exists(companion)) {
            std::filesystem::rename(companion, aside.string() + std::string(suffix));
        }
    }
    std::filesystem::rename(file, aside);
    return aside;
}

std::optional<std::string> TryRead(const path& file) {
    try {
        return Read(file);
    } catch (const std::system_error&) {
        return std::nullopt;
    }
}

std::string Read(const path& file) {
    // A pipe would hold the game until something writes to it, and a device such as /dev/zero never ends.
    const FileDescriptor descriptor(open(file.c_str(), READ_FLAGS));
    if (const std::string_view kind = IrregularKind(descriptor, file); !kind.empty()) {
        throw std::system_error(std::make_error_code(std::errc::invalid_argument),
                                fmt::format("Cannot read {}: it is {}, not a file", file.string(), kind));
    }
    return ReadAll(descriptor, file, std::numeric_limits<std::size_t>::max());
}

std::string ReadRegular(const path& file, std::size_t maxBytes) {
    const FileDescriptor descriptor(open(file.c_str(), READ_FLAGS));
    if (const std::string_view kind = IrregularKind(descriptor, file); !kind.empty()) {
        throw std::runtime_error(fmt::format("{} is {}, not a file", file.string(), kind));
    }
    std::string bytes = ReadAll(descriptor, file, maxBytes + 1);
    if (bytes.size() > maxBytes) {
        throw std::runtime_error(fmt::format("{} is larger than {} kB", file.string(), maxBytes / KILOBYTE));
    }
    return bytes;
}

void Write(const path& file, std::string_view bytes) {
    const path folder = std::filesystem::absolute(file).parent_path();
    std::filesystem::create_directories(folder);
    std::string draft = folder / ".draft-XXXXXX";
    const FileDescriptor descriptor(mkostemp(draft.data(), O_CLOEXEC));
    Require(descriptor.IsOpen(), "write", file);
    try {
        WriteAll(descriptor, bytes, file);
        std::filesystem::rename(draft, file);
    } catch (const std::system_error&) {
        unlink(draft.c_str());
        throw;
    }
}

bool TryWrite(const path& file, std::string_view bytes) {
    try {
        Write(file, bytes);
        return true;
    } catch (const std::system_error& error) {
        Log::Warning("{}", error.what());
        return false;
    }
}

bool IsPlainName(std::string_view name) {
    const auto isForbidden = [](unsigned char byte) { return byte == '/' || byte == '\\' || std::iscntrl(byte); };
    return !name.empty() && name != "." && name != ".." && name.size() <= NAME_MAX &&
           std::ranges::none_of(name, isForbidden);
}

std::optional<path> Under(const path& root, std::initializer_list<std::string_view> names) {
    path joined = root;
    for (const std::string_view name : names) {
        if (!IsPlainName(name)) {
            return std::nullopt;
        }
        joined /= name;
    }
    return joined;
}

} // namespace Files
