#pragma once

#include <string>
#include <string_view>

/// The settings cipher: short texts under the pass phrase of the settings, in OpenSSL's salted format.
/// Malformed input or a wrong pass phrase throws std::invalid_argument.
namespace AESEncryption {

/// Base64 text, different at every call.
std::string Encrypt(std::string_view plainText);
std::string Decrypt(std::string_view encryptedBase64Text);

/// The same on bytes, with a given pass phrase.
std::string Encrypt(std::string_view plainTextBytes, std::string_view password);
std::string Decrypt(std::string_view encrypted, std::string_view password);

/// Whether both hold the same `length` bytes from their offsets on; false when either is too short.
bool IsDataEqual(std::string_view first, int firstOffset, std::string_view second, int secondOffset, int length);

} // namespace AESEncryption
