/*
 * Packs text with gzip and then Base64, and unpacks it in the reverse order.
 */
#include "game/foundation/gzip_compressor.h"

#include "engine/core/crypto.h"
#include "engine/core/gzip.h"

namespace GzipCompressor {

std::string Compress(std::string_view input) {
    return Crypto::ToBase64(Gzip::Compress(input));
}

std::string Decompress(std::string_view input) {
    constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
    const std::string text = Gzip::Decompress(Crypto::FromBase64(input));
    // A leading UTF-8 byte order mark is dropped, or it would reach the reader as part of the
    // text.
    return text.starts_with(BYTE_ORDER_MARK) ? text.substr(BYTE_ORDER_MARK.size()) : text;
}

} // namespace GzipCompressor
