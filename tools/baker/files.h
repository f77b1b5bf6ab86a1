#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace baker {

using Path = std::filesystem::path;

/// Writes a whole file at the path that it is given.
using FileMaker = std::function<void(const Path&)>;

std::string ReadFile(const Path& path);
void WriteFile(const Path& path, std::string_view content);

/// Has `make` write a temporary file with the same extension and then renames it, so that no reader sees half a file.
void MakeAtomically(const Path& path, const FileMaker& make);

/// Writes atomically, and leaves the file untouched when it holds `content` already.
void WriteIfChanged(const Path& path, std::string_view content);

/// The files with an extension (".svg") in and below a folder, sorted. A folder that does not exist has none.
std::vector<Path> FindFiles(const Path& folder, std::string_view extension);

/// Deletes every file in and below a folder but the listed ones: the products of sources that are gone.
void RemoveAllBut(const Path& folder, const std::vector<Path>& kept);

/// A digest of the parts, fit for a file name.
std::string Hash(std::initializer_list<std::string_view> parts);

} // namespace baker
