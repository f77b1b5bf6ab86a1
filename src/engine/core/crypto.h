#pragma once

#include <string>
#include <string_view>

/// Cipher, hash and encoding primitives. Bytes travel as std::string. Bad input throws std::invalid_argument.
/// It needs nothing else of the engine, so the backend can use it too.
namespace Crypto {

constexpr size_t AES_BLOCK_SIZE = 16;

/// AES-128 in CBC mode with PKCS#7 padding. The key and the initial vector are 16 bytes each.
std::string AesEncrypt(std::string_view plain, std::string_view key, std::string_view initialVector);
std::string AesDecrypt(std::string_view enciphered, std::string_view key, std::string_view initialVector);

/// The salted format of `openssl enc -aes-128-cbc -md md5`: "Salted__", a new salt, the ciphertext.
std::string EncryptSalted(std::string_view plain, std::string_view passPhrase);
/// Input without that header is taken as bare ciphertext under an empty salt.
std::string DecryptSalted(std::string_view enciphered, std::string_view passPhrase);

/// Raw digests of 16 and 32 bytes.
std::string Md5(std::string_view bytes);
std::string Sha256(std::string_view bytes);

/// From the system's secure generator.
std::string RandomBytes(size_t count);

std::string ToBase64(std::string_view bytes);
/// Skips white space.
std::string FromBase64(std::string_view text);
/// Lower case.
std::string ToHex(std::string_view bytes);
std::string FromHex(std::string_view text);

} // namespace Crypto
