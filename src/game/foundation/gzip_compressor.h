#pragma once

#include <string>
#include <string_view>

/// Texts as Base64 of gzip, the form in which remote configuration carries long ones.
namespace GzipCompressor {

std::string Compress(std::string_view input);
/// Throws std::invalid_argument for bad data, and for a result beyond Gzip::DEFAULT_MAX_SIZE.
std::string Decompress(std::string_view input);

} // namespace GzipCompressor
