/*
 * Packs bytes into the gzip format and unpacks them with zlib, wholly in memory. Both directions
 * set up a stream over the input, put it under a guard and let one shared loop collect the output
 * chunk by chunk. A failed set-up throws std::bad_alloc, a bad stream std::invalid_argument.
 */
#include "engine/core/gzip.h"

#define ZLIB_CONST
#include <zlib.h>

namespace Gzip {
namespace {

/// Adding 16 asks zlib for the gzip wrapper.
constexpr int GZIP_WINDOW_BITS = MAX_WBITS + 16;
constexpr int MEMORY_LEVEL = 8;
constexpr size_t CHUNK_SIZE = 16 * 1024;

using StreamGuard = std::unique_ptr<z_stream, int (*)(z_stream*)>;

// The stream only points into the input, which must stay alive until the loop is done.
z_stream StreamOver(std::string_view input) {
    return {.next_in = reinterpret_cast<const Bytef*>(input.data()), .avail_in = static_cast<uInt>(input.size())};
}

/// Runs zlib's deflate or inflate to the end of the stream.
std::string Drain(z_stream& stream, int (*step)(z_stream*, int), int flush, size_t maxSize) {
    std::string output;
    std::array<char, CHUNK_SIZE> chunk;
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = chunk.size();
        status = step(&stream, flush);
        output.append(chunk.data(), chunk.size() - stream.avail_out);
        // Tested after each chunk, so a small input that inflates hugely is stopped at most one
        // chunk past the limit.
        if (output.size() > maxSize) {
            throw std::invalid_argument(fmt::format("The gzip data inflates to more than {} bytes", maxSize));
        }
    }
    // Input that ends too early lets zlib make no progress; it then returns Z_BUF_ERROR, which
    // ends the loop and lands here.
    if (status != Z_STREAM_END) {
        throw std::invalid_argument("The gzip data is damaged");
    }
    return output;
}

} // namespace

std::string Compress(std::string_view bytes) {
    z_stream stream = StreamOver(bytes);
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS, MEMORY_LEVEL, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw std::bad_alloc();
    }
    // Made only once the set-up has succeeded; it frees zlib's state even when Drain throws.
    const StreamGuard guard(&stream, deflateEnd);
    return Drain(stream, deflate, Z_FINISH, std::numeric_limits<size_t>::max());
}

std::string Decompress(std::string_view compressed, size_t maxSize) {
    z_stream stream = StreamOver(compressed);
    if (inflateInit2(&stream, GZIP_WINDOW_BITS) != Z_OK) {
        throw std::bad_alloc();
    }
    const StreamGuard guard(&stream, inflateEnd);
    return Drain(stream, inflate, Z_NO_FLUSH, maxSize);
}

} // namespace Gzip
