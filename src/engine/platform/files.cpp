/*
 * Reads and writes whole files through raw descriptors, and keeps damaged ones under numbered
 * names. Failed system calls go through `Require`, which turns errno into a std::system_error; the
 * Try functions catch that type and give an empty or false result instead. Reading opens first and
 * then examines the opened descriptor, so the entry that is checked is the one that is read. A
 * copy set aside and its mark are tied by name alone: `SetAside` makes both, `Untold` finds them
 * again by parsing names, and `MarkTold` removes the mark.
 */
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
/// More than any folder holds, and few enough for an int.
constexpr size_t MOST_DIGITS_OF_A_COPY = 9;

/// Beside a copy set aside, while the player has yet to be told of it.
path MarkOf(const path& aside) {
    return aside.string() + ".untold";
}

/// The N of "NAME.damaged-N", if that is the name.
std::optional<int> NumberOfCopy(const std::string& name, std::string_view prefix) {
    // A name equal to the prefix has no digits, and the cap keeps std::stoi in range: nine digits
    // reach 999999999 at most. Marks and companions of a copy share its prefix, but fail the digit
    // test below.
    if (!name.starts_with(prefix) || name.size() == prefix.size() ||
        name.size() - prefix.size() > MOST_DIGITS_OF_A_COPY) {
        return std::nullopt;
    }
    const std::string_view digits = std::string_view(name).substr(prefix.size());
    if (!std::ranges::all_of(digits, [](char character) { return character >= '0' && character <= '9'; })) {
        return std::nullopt;
    }
    return std::stoi(std::string(digits));
}

// Must directly follow the call that it checks, since it reads errno.
void Require(bool succeeded, std::string_view action, const path& file) {
    if (!succeeded) {
        // Saved first, because formatting the message may itself change errno.
        const int reason = errno;
        throw std::system_error(reason, std::generic_category(), fmt::format("Cannot {} {}", action, file.string()));
    }
}

void WriteAll(const FileDescriptor& descriptor, std::string_view bytes, const path& file) {
    while (!bytes.empty()) {
        // A write may take fewer bytes than it was given, so the loop goes on with the rest; one
        // interrupted by a signal is repeated.
        const ssize_t written = TEMP_FAILURE_RETRY(write(descriptor.Number(), bytes.data(), bytes.size()));
        Require(written >= 0, "write", file);
        bytes.remove_prefix(written);
    }
    // The bytes must reach the disk before `Write` renames the draft, or a power cut could leave
    // the new name with incomplete content.
    Require(fdatasync(descriptor.Number()) == 0, "write", file);
}

/// Up to `maxBytes`, and no more.
std::string ReadAll(const FileDescriptor& descriptor, const path& file, std::size_t maxBytes) {
    std::string bytes;
    std::array<char, CHUNK_SIZE> chunk;
    while (bytes.size() < maxBytes) {
        // Never asks for more than is still allowed: with a limit of 65537 and full reads, the
        // first asks for 65536 bytes and the second for 1.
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
    // Checks the caller's open() too, whose errno is still untouched here.
    Require(descriptor.IsOpen(), "read", file);
    struct stat status{};
    Require(fstat(descriptor.Number(), &status) == 0, "read", file);
    return S_ISREG(status.st_mode) ? std::string_view() : KindOfEntry(status.st_mode);
}

} // namespace

path SetAside(const path& file, std::initializer_list<std::string_view> suffixes, bool isToBeTold) {
    path aside;
    // The empty path forces the first pass. With "save.damaged-1" present and "save.damaged-2"
    // free, the second pass ends the loop with the latter.
    for (int number = 1; aside.empty() || std::filesystem::exists(aside); ++number) {
        aside = fmt::format("{}.damaged-{}", file.string(), number);
    }
    if (isToBeTold) {
        // Without its mark the copy is kept all the same; only a kill before the notice is closed would then lose it.
        MarkUntold(aside);
    }
    // Companions go first and the file itself last. If the process is killed in between, the
    // copy's name is still free, so a repeated call picks the same number and the rest joins what
    // has already moved.
    for (const std::string_view suffix : suffixes) {
        if (const path companion = file.string() + std::string(suffix); std::filesystem::exists(companion)) {
            std::filesystem::rename(companion, aside.string() + std::string(suffix));
        }
    }
    std::filesystem::rename(file, aside);
    return aside;
}

std::vector<path> Untold(const path& file) {
    std::vector<std::pair<int, path>> untold;
    const std::string prefix = file.filename().string() + ".damaged-";
    std::error_code unreadable;
    // A folder that cannot be opened gives an end iterator and so an empty list, not an exception.
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), unreadable)) {
        const std::optional<int> number = NumberOfCopy(entry.path().filename().string(), prefix);
        // A mark without its copy is what a kill leaves between the two; the next start marks the copy anew.
        if (std::error_code absent; number && std::filesystem::exists(MarkOf(entry.path()), absent)) {
            untold.emplace_back(*number, entry.path());
        }
    }
    // Sorts by number, not by text, which would put "damaged-10" before "damaged-9".
    std::ranges::sort(untold);
    std::vector<path> oldestFirst;
    std::ranges::transform(untold, std::back_inserter(oldestFirst), &std::pair<int, path>::second);
    return oldestFirst;
}

void MarkUntold(const path& aside) {
    // The mark is an empty file whose existence is all that counts. Without O_EXCL, one that is
    // already there is a success.
    if (const FileDescriptor mark(open(MarkOf(aside).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR));
        !mark.IsOpen()) {
        Log::Warning("Cannot mark {} as yet to be told: {}", aside.string(), std::strerror(errno));
    }
}

bool IsUntold(const path& aside) {
    std::error_code absent;
    return std::filesystem::exists(MarkOf(aside), absent);
}

void MarkTold(const path& aside) {
    std::error_code alreadyGone;
    // The error code is ignored, so taking away a mark that is not there does no harm.
    std::filesystem::remove(MarkOf(aside), alreadyGone);
}

std::optional<std::string> TryRead(const path& file) {
    try {
        return Read(file);
    } catch (const std::system_error&) {
        // An empty file does not end here: it gives an empty string, which callers can tell from
        // nothing.
        return std::nullopt;
    }
}

std::string Read(const path& file) {
    // A pipe would hold the game until something writes to it, and a device such as /dev/zero never ends.
    const FileDescriptor descriptor(open(file.c_str(), READ_FLAGS));
    if (const std::string_view kind = IrregularKind(descriptor, file); !kind.empty()) {
        // A std::system_error, so that `TryRead` catches this refusal like any failed call.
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
    // One byte beyond the limit tells a file that just fits from one that is too large, without
    // reading the rest: with a limit of 1024, a result of 1025 bytes means too large.
    std::string bytes = ReadAll(descriptor, file, maxBytes + 1);
    if (bytes.size() > maxBytes) {
        throw std::runtime_error(fmt::format("{} is larger than {} kB", file.string(), maxBytes / KILOBYTE));
    }
    return bytes;
}

void Write(const path& file, std::string_view bytes) {
    // Made absolute so that a bare file name also has a parent folder. The draft goes into that
    // folder because a rename replaces a file in one step only within one file system.
    const path folder = std::filesystem::absolute(file).parent_path();
    std::filesystem::create_directories(folder);
    std::string draft = folder / ".draft-XXXXXX";
    // Fills in the X's of `draft` in place and creates the file with access for the owner only,
    // which the rename then carries over to the final name.
    const FileDescriptor descriptor(mkostemp(draft.data(), O_CLOEXEC));
    Require(descriptor.IsOpen(), "write", file);
    try {
        WriteAll(descriptor, bytes, file);
        // Replaces an existing file of that name. Its std::filesystem::filesystem_error is a
        // std::system_error, so the handler below also removes the draft when the rename fails.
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
    // Takes an unsigned char because std::iscntrl is undefined for negative values, which the
    // bytes of UTF-8 text may have as plain char.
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
        // Appending an absolute path would replace `root` altogether; the check above rules that
        // out, since no plain name holds a slash.
        joined /= name;
    }
    return joined;
}

} // namespace Files
