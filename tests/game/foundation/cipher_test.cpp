/*
 * Checks the encryption and compression helpers against the openssl, gzip and base64 commands, in
 * both directions, so that a mistake made alike in writing and reading cannot hide. The commands
 * exchange data with the test through two files in the data directory. The remaining tests cover
 * refused input and known hash values.
 */
#include "engine/core/crypto.h"
#include "engine/core/gzip.h"
#include "engine/platform/config.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "game/foundation/aes_encryption.h"
#include "game/foundation/gzip_compressor.h"

namespace {

// The empty text, one that fills exactly one 16-byte AES block and so needs a whole block of
// padding, and a long one with a multi-byte character.
const std::string TEXTS[] = {"", "sixteen bytes!!!", "Zorph 😀 " + std::string(100'000, 'z')};

/// What a command prints for the given input.
std::string Filter(const std::string& command, const std::string& input) {
    const std::string in = Paths::Data() / "in";
    const std::string out = Paths::Data() / "out";
    Files::Write(in, input);
    // The parentheses make the redirections apply to the whole pipeline. Without them, the input
    // of "gzip | base64" would go to base64 instead of gzip.
    EXPECT_EQ(std::system(fmt::format("({}) <'{}' >'{}' 2>/dev/null", command, in, out).c_str()), 0) << command;
    return Files::Read(out);
}

TEST(AESEncryption, SpeaksTheFormatOfOpenSsl) {
    const std::string openssl = "openssl enc -aes-128-cbc -md md5 -a -k " + Config::Get("cipher.passPhrase");
    for (const std::string& text : TEXTS) {
        // The -A flag lets openssl read the base64 as one long line.
        EXPECT_TRUE(Filter(openssl + " -d -A", AESEncryption::Encrypt(text)) == text);
        EXPECT_TRUE(AESEncryption::Decrypt(Filter(openssl, text)) == text);
        EXPECT_TRUE(AESEncryption::Decrypt(Filter(openssl + " -nosalt", text)) == text);
        // Equal texts must give different results, so a stored result cannot be compared with a
        // fresh one.
        EXPECT_TRUE(AESEncryption::Encrypt(text) != AESEncryption::Encrypt(text));
    }
}

TEST(AESEncryption, BadInputFails) {
    for (const char* text : {"", "not base64!", "QQ==QQ==", "====", "U2FsdGVkX18xMjM0NTY3OHNob3J0"}) {
        EXPECT_THROW(AESEncryption::Decrypt(text), std::invalid_argument) << text;
    }
    EXPECT_THROW(AESEncryption::Decrypt("Salted__12345678sixteen bytes!!!", "wrong"), std::invalid_argument);
}

TEST(GzipCompressor, SpeaksTheFormatOfGzip) {
    for (const std::string& text : TEXTS) {
        EXPECT_TRUE(Filter("base64 -d | gzip -d", GzipCompressor::Compress(text)) == text);
        EXPECT_TRUE(GzipCompressor::Decompress(Filter("gzip | base64", text)) == text);
    }
}

TEST(GzipCompressor, RefusesDamagedDataAndBombs) {
    const std::string sound = Gzip::Compress("some text");
    // One byte more than the default limit when unpacked.
    const std::string bomb = Gzip::Compress(std::string(Gzip::DEFAULT_MAX_SIZE + 1, '0'));
    for (const std::string& bytes : {std::string(), std::string("plain"), sound.substr(0, sound.size() - 1), bomb}) {
        // The bytes are valid base64, so the refusal has to come from unpacking and not from
        // decoding.
        EXPECT_THROW(GzipCompressor::Decompress(Crypto::ToBase64(bytes)), std::invalid_argument);
    }
}

TEST(Crypto, HashesMatchThePublishedValues) {
    EXPECT_EQ(Crypto::ToHex(Crypto::Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The mixed case also checks that FromHex takes capital and small digits alike.
    EXPECT_EQ(Crypto::Md5("abc"), Crypto::FromHex("900150983CD24FB0d6963f7d28e17f72"));
}

} // namespace
