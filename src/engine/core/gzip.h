#pragma once

#include <string>
#include <string_view>

/// The gzip format, on bytes.
namespace Gzip {

constexpr size_t DEFAULT_MAX_SIZE = 8 * 1024 * 1024;

std::string Compress(std::string_view bytes);
/// Throws std::invalid_argument for damaged or truncated data, and for data that inflates beyond `maxSize`.
std::string Decompress(std::string_view compressed, size_t maxSize = DEFAULT_MAX_SIZE);

} // namespace Gzip
