#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// What a kill, a power cut or a bad disk can leave of an SQLite file kept with a write-ahead log, the file of commits
/// not yet copied into it ("NAME-wal"), read before SQLite opens the file.
///
/// SQLite takes the log's frames in order while each one checks, and drops the first that does not and all after it,
/// without a word. That is right for a log whose end was cut short or half written, as a kill or a power cut leaves
/// it: nothing valid follows. It is wrong for a log broken in the middle, where whole commits follow the broken frame:
/// each frame's checksum goes on from the one stored in the frame before, so those commits can still be checked, and
/// were lost.
namespace WriteAheadLog {

constexpr const char* SUFFIX = "-wal";

/// Why the file and its log have lost commits that SQLite would drop without a word; empty when they have not, also
/// when the log is absent, cut short or not a log at all. They have when the file was removed while its log was left
/// beside it, and when the log holds a commit that checks after a frame that does not.
std::string LossOf(const std::filesystem::path& file);

/// The same for a log's bytes: where it breaks before a commit that still checks; empty when it does not.
std::string BreakBeforeACommit(std::string_view log);

} // namespace WriteAheadLog
