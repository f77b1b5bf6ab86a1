/*
 * Encrypts and decrypts through Crypto's salted cipher. The forms without a password take the pass
 * phrase from the settings and add Base64 around the forms that work on bytes.
 */
#include "game/foundation/aes_encryption.h"

#include "engine/core/crypto.h"
#include "engine/platform/config.h"

namespace AESEncryption {
namespace {

std::string Password() {
    return Config::Get("cipher.passPhrase");
}

} // namespace

std::string Encrypt(std::string_view plainText) {
    return Crypto::ToBase64(Encrypt(plainText, Password()));
}

std::string Decrypt(std::string_view encryptedBase64Text) {
    return Decrypt(Crypto::FromBase64(encryptedBase64Text), Password());
}

std::string Encrypt(std::string_view plainTextBytes, std::string_view password) {
    return Crypto::EncryptSalted(plainTextBytes, password);
}

std::string Decrypt(std::string_view encrypted, std::string_view password) {
    return Crypto::DecryptSalted(encrypted, password);
}

bool IsDataEqual(std::string_view first, int firstOffset, std::string_view second, int secondOffset, int length) {
    // Signed sizes let an offset past the end count as too short: 4 bytes at offset 6 leave -2,
    // less than a length of 1.
    if (std::ssize(first) - firstOffset < length || std::ssize(second) - secondOffset < length) {
        return false;
    }
    return length < 1 || first.substr(firstOffset, length) == second.substr(secondOffset, length);
}

} // namespace AESEncryption
