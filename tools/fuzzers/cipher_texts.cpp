// Any bytes, as a login password, an enciphered setting or a compressed remote text could hold them, for the cipher,
// Base64, hexadecimal and gzip helpers. Bad input may only throw std::invalid_argument, and what is written reads back.

#include "engine/core/crypto.h"
#include "engine/core/gzip.h"
#include "game/foundation/aes_encryption.h"
#include "game/foundation/gzip_compressor.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::string_view PASS_PHRASE = "a pass phrase for fuzzing";
constexpr std::string_view KEY = "0123456789abcdef";
constexpr std::string_view INITIAL_VECTOR = "fedcba9876543210";

void Expect(bool isTrue, std::string_view what) {
    if (!isTrue) {
        fmt::print(stderr, "{}\n", what);
        std::abort();
    }
}

/// Runs a reader over bad input: it may refuse, and nothing else.
template <class Read>
void Refuses(Read&& read) {
    try {
        read();
    } catch (const std::invalid_argument&) {
    }
}

void ReadBack(std::string_view bytes) {
    Expect(Crypto::FromBase64(Crypto::ToBase64(bytes)) == bytes, "Base64 does not read back");
    Expect(Crypto::FromHex(Crypto::ToHex(bytes)) == bytes, "Hexadecimal does not read back");
    Expect(Crypto::AesDecrypt(Crypto::AesEncrypt(bytes, KEY, INITIAL_VECTOR), KEY, INITIAL_VECTOR) == bytes,
           "The cipher does not read back");
    Expect(AESEncryption::Decrypt(AESEncryption::Encrypt(bytes, PASS_PHRASE), PASS_PHRASE) == bytes,
           "The salted cipher does not read back");
    Expect(Gzip::Decompress(Gzip::Compress(bytes)) == bytes, "Gzip does not read back");
}

void ReadBadInput(std::string_view bytes) {
    Refuses([&] { Crypto::FromBase64(bytes); });
    Refuses([&] { Crypto::FromHex(bytes); });
    Refuses([&] { Crypto::AesDecrypt(bytes, KEY, INITIAL_VECTOR); });
    Refuses([&] { AESEncryption::Decrypt(bytes, PASS_PHRASE); });
    Refuses([&] { AESEncryption::Decrypt(Crypto::FromBase64(bytes), PASS_PHRASE); });
    Refuses([&] { Gzip::Decompress(bytes); });
    Refuses([&] { GzipCompressor::Decompress(bytes); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ReadBadInput(bytes);
    ReadBack(bytes);
    return 0;
}
