#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Whole files. For the rest (testing, listing, deleting) there is std::filesystem.
namespace Files {

/// Nothing when the file is absent or cannot be read, or is no regular file (a pipe or a device is never waited for).
std::optional<std::string> TryRead(const std::filesystem::path& file);
/// Throws std::system_error where TryRead gives nothing.
std::string Read(const std::filesystem::path& file);
/// As Read, for a file that the player may have put there: anything but a regular file of at most `maxBytes`, such as
/// a pipe or a device, is refused without waiting for it, by a std::runtime_error that names the file.
std::string ReadRegular(const std::filesystem::path& file, std::size_t maxBytes);

/// Replaces the file in one step, so that a crash leaves the old content or the new. Creates the folders above it; only
/// the owner may read the result. Throws std::system_error.
void Write(const std::filesystem::path& file, std::string_view bytes);
/// As Write, but logs a warning and returns false on failure.
bool TryWrite(const std::filesystem::path& file, std::string_view bytes);

/// Renames a damaged file to "NAME.damaged-N", with the first N that is free, so that nothing overwrites it. Its
/// companions, the files named by the file's name and one of `suffixes`, move along with it. Returns the new name.
/// Unless `isToBeTold` is off, a mark that the player has yet to be told of it is put beside the new name before
/// anything moves, so that a kill at any moment leaves the damaged file where it was or the mark beside it; the notice
/// that tells of it takes the mark away once the player has closed it (see `Untold` and `MarkTold`).
std::filesystem::path SetAside(const std::filesystem::path& file, std::initializer_list<std::string_view> suffixes = {},
                               bool isToBeTold = true);
/// The copies of `file` set aside whose mark is still there, the oldest first.
std::vector<std::filesystem::path> Untold(const std::filesystem::path& file);
/// Puts the mark beside `aside` that the player has yet to be told of it; a failure is logged. `aside` may name what
/// is no file, such as a loss that a notice tells of, so that the notice stays due across kills.
void MarkUntold(const std::filesystem::path& aside);
/// Whether the mark beside `aside` is there.
bool IsUntold(const std::filesystem::path& aside);
/// Takes the mark of a copy set aside away.
void MarkTold(const std::filesystem::path& aside);

/// Whether a text can only name one entry of a folder: not empty, "." or "..", and without separators or control
/// characters.
bool IsPlainName(std::string_view name);
/// root/name/name..., or nothing unless every name is plain. Names that come from outside must pass through here.
std::optional<std::filesystem::path> Under(const std::filesystem::path& root,
                                           std::initializer_list<std::string_view> names);

} // namespace Files
