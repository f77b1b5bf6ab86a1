#include "engine/platform/write_ahead_log.h"

#include <cstdint>
#include <cstring>

#include <fmt/format.h>

#include "engine/platform/files.h"

namespace WriteAheadLog {
namespace {

// The log's format, as SQLite documents it. Every number in a header is a big-endian 32-bit word.
//
// The log's header: magic, format version, page size, checkpoint sequence, two salts, and a checksum of the 24 bytes
// before it. Each frame: a header of page number, the file's size in pages after a commit (0 for a frame within one),
// the two salts of the log's header, and a checksum; then the page. A frame's checksum covers the first 8 bytes of its
// header and its page, and starts from the checksum of the frame before it, or of the log's header for the first.
// Frames of an earlier run of the log, which a restart of it writes over from the start, hold that run's salts.
constexpr std::uint32_t MAGIC_WITH_LITTLE_ENDIAN_SUMS = 0x377f0682;
constexpr std::uint32_t MAGIC_WITH_BIG_ENDIAN_SUMS = 0x377f0683;
constexpr std::uint32_t FORMAT_VERSION = 3007000;
constexpr std::uint32_t SMALLEST_PAGE = 512;
constexpr std::uint32_t LARGEST_PAGE = 65536;
constexpr std::size_t HEADER_BYTES = 32;
constexpr std::size_t FRAME_HEADER_BYTES = 24;
constexpr std::size_t SUMMED_HEADER_BYTES = 24;
constexpr std::size_t SUMMED_FRAME_HEADER_BYTES = 8;
constexpr std::size_t SALT_OFFSET = 16;
constexpr std::size_t FRAME_SALT_OFFSET = 8;
constexpr std::size_t SALT_BYTES = 8;
constexpr std::size_t SUM_OFFSET = 24;
constexpr std::size_t FRAME_SUM_OFFSET = 16;

using Bytes = const unsigned char*;

std::uint32_t BigEndian(Bytes bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

std::uint32_t LittleEndian(Bytes bytes) {
    return std::uint32_t{bytes[3]} << 24 | std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[1]} << 8 | bytes[0];
}

/// The pair of running sums of SQLite's log, over pairs of words in the byte order that the log's magic names.
struct Checksum {
    std::uint32_t first = 0;
    std::uint32_t second = 0;

    static Checksum StoredAt(Bytes bytes) { return {BigEndian(bytes), BigEndian(bytes + 4)}; }

    /// `size` is a multiple of 8.
    Checksum Over(Bytes bytes, std::size_t size, bool isBigEndian) const {
        Checksum sum = *this;
        for (std::size_t offset = 0; offset < size; offset += 8) {
            const Bytes words = bytes + offset;
            sum.first += (isBigEndian ? BigEndian(words) : LittleEndian(words)) + sum.second;
            sum.second += (isBigEndian ? BigEndian(words + 4) : LittleEndian(words + 4)) + sum.first;
        }
        return sum;
    }

    bool operator==(const Checksum&) const = default;
};

class Log {
public:
    explicit Log(std::string_view bytes) : bytes(reinterpret_cast<Bytes>(bytes.data())), size(bytes.size()) {}

    /// Whether SQLite takes it for a log at all: one with a header that does not check is read as an empty one.
    bool HasHeader() const {
        if (size < HEADER_BYTES) {
            return false;
        }
        const std::uint32_t magic = BigEndian(bytes);
        const std::uint32_t page = PageSize();
        return (magic == MAGIC_WITH_LITTLE_ENDIAN_SUMS || magic == MAGIC_WITH_BIG_ENDIAN_SUMS) &&
               BigEndian(bytes + 4) == FORMAT_VERSION && page >= SMALLEST_PAGE && page <= LARGEST_PAGE &&
               (page & (page - 1)) == 0 &&
               Checksum().Over(bytes, SUMMED_HEADER_BYTES, IsBigEndian()) == Checksum::StoredAt(bytes + SUM_OFFSET);
    }

    /// Only whole frames: the last may have been cut short.
    std::size_t FrameCount() const { return (size - HEADER_BYTES) / FrameBytes(); }

    /// Whether the frame belongs to this run of the log and its checksum goes on from `before`.
    bool Checks(std::size_t frame, Checksum before) const {
        const Bytes header = Frame(frame);
        return BigEndian(header) != 0 &&
               std::memcmp(header + FRAME_SALT_OFFSET, bytes + SALT_OFFSET, SALT_BYTES) == 0 &&
               before.Over(header, SUMMED_FRAME_HEADER_BYTES, IsBigEndian())
                       .Over(header + FRAME_HEADER_BYTES, PageSize(), IsBigEndian()) == StoredSum(frame);
    }

    bool IsCommit(std::size_t frame) const { return BigEndian(Frame(frame) + 4) != 0; }

    /// What the frame after this one goes on from.
    Checksum StoredSum(std::size_t frame) const { return Checksum::StoredAt(Frame(frame) + FRAME_SUM_OFFSET); }
    Checksum HeaderSum() const { return Checksum::StoredAt(bytes + SUM_OFFSET); }

private:
    std::uint32_t PageSize() const { return BigEndian(bytes + 8); }
    bool IsBigEndian() const { return BigEndian(bytes) == MAGIC_WITH_BIG_ENDIAN_SUMS; }
    std::size_t FrameBytes() const { return FRAME_HEADER_BYTES + PageSize(); }
    Bytes Frame(std::size_t frame) const { return bytes + HEADER_BYTES + frame * FrameBytes(); }

    Bytes bytes;
    std::size_t size;
};

} // namespace

std::string BreakBeforeACommit(std::string_view bytes) {
    const Log log(bytes);
    if (!log.HasHeader()) {
        return "";
    }
    const std::size_t frames = log.FrameCount();
    std::size_t frame = 0;
    for (Checksum running = log.HeaderSum(); frame < frames && log.Checks(frame, running); ++frame) {
        running = log.StoredSum(frame);
    }
    const std::size_t broken = frame;
    // Only a commit tells of loss. A kill in the middle of a long transaction, which may write a page again in place
    // before it commits, can leave frames after the rewritten one that check, but never their commit.
    for (++frame; frame < frames; ++frame) {
        if (log.IsCommit(frame) && log.Checks(frame, log.StoredSum(frame - 1))) {
            return fmt::format("its log of commits is broken at frame {} of {}, before commits that it still holds",
                               broken + 1, frames);
        }
    }
    return "";
}

std::string LossOf(const std::filesystem::path& file) {
    const std::optional<std::string> log = Files::TryRead(file.string() + SUFFIX);
    if (!log || log->empty()) {
        return "";
    }
    std::error_code unknown;
    if (std::filesystem::status(file, unknown).type() == std::filesystem::file_type::not_found) {
        // SQLite would take the missing file for a new one, and delete the log as a stale one, or replay it into it.
        return "it was removed while its log of commits was left beside it";
    }
    return BreakBeforeACommit(*log);
}

} // namespace WriteAheadLog
