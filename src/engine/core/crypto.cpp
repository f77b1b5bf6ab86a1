/*
 * Wraps OpenSSL for ciphers, digests, random bytes and Base64, and converts hexadecimal text by
 * itself. Encryption and decryption share one path: the salted functions derive a key and an
 * initial vector from a pass phrase in `RunSalted`, and `RunAes` does the work for them and for
 * the plain functions. No state is kept between calls. Input that cannot be processed throws
 * `std::invalid_argument`, while a digest or random generator that fails throws
 * `std::runtime_error`.
 */
#include "engine/core/crypto.h"

#include <charconv>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace Crypto {
namespace {

constexpr std::string_view SALT_HEADER = "Salted__";
constexpr size_t SALT_SIZE = 8;
constexpr std::string_view BASE64_ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t BASE64_GROUP_LETTERS = 4;
constexpr size_t BASE64_GROUP_BYTES = 3;

// The numbers are those `EVP_CipherInit_ex` takes for its last argument.
enum class Direction { Decrypt = 0, Encrypt = 1 };

const unsigned char* In(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

// OpenSSL writes through this pointer and cannot grow the string, so it must have its full size
// beforehand.
unsigned char* Out(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

std::string RunAes(Direction direction, std::string_view input, std::string_view key, std::string_view initialVector) {
    // OpenSSL gets bare pointers and reads 16 bytes from each, so a shorter string would be read
    // past its end.
    if (key.size() != AES_BLOCK_SIZE || initialVector.size() != AES_BLOCK_SIZE) {
        throw std::invalid_argument("An AES-128 key and its initial vector are 16 bytes each");
    }
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so 16 bytes of input become 32. One block more than the input is
    // enough in both directions.
    std::string output(input.size() + AES_BLOCK_SIZE, '\0');
    int bodySize = 0;
    int tailSize = 0;
    // The chain stops at the first step that fails. The final step writes behind the body and,
    // when decrypting, checks the padding, which is where a wrong key usually shows.
    const bool succeeded =
        EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, In(key), In(initialVector),
                          static_cast<int>(direction)) &&
        EVP_CipherUpdate(context.get(), Out(output), &bodySize, In(input), static_cast<int>(input.size())) &&
        EVP_CipherFinal_ex(context.get(), Out(output) + bodySize, &tailSize);
    if (!succeeded) {
        throw std::invalid_argument("The enciphered data is damaged, or the key is wrong");
    }
    // Cuts the spare room. Encrypting 5 bytes reserves 21, and the body gives 0 and the tail 16.
    output.resize(bodySize + tailSize);
    return output;
}

std::string RunSalted(Direction direction, std::string_view input, std::string_view passPhrase, std::string_view salt) {
    // The key is the MD5 of pass phrase and salt, and the initial vector is the MD5 of that key
    // followed by the same two. Each digest has the 16 bytes that `RunAes` demands. Changing the
    // order would make existing data unreadable.
    const std::string secret = std::string(passPhrase).append(salt);
    const std::string key = Md5(secret);
    return RunAes(direction, input, key, Md5(key + secret));
}

std::string Digest(const EVP_MD* algorithm, std::string_view bytes) {
    std::string digest(EVP_MD_get_size(algorithm), '\0');
    if (!EVP_Digest(bytes.data(), bytes.size(), Out(digest), nullptr, algorithm, nullptr)) {
        throw std::runtime_error("The system's hash function is not available");
    }
    return digest;
}

} // namespace

std::string AesEncrypt(std::string_view plain, std::string_view key, std::string_view initialVector) {
    return RunAes(Direction::Encrypt, plain, key, initialVector);
}

std::string AesDecrypt(std::string_view enciphered, std::string_view key, std::string_view initialVector) {
    return RunAes(Direction::Decrypt, enciphered, key, initialVector);
}

std::string EncryptSalted(std::string_view plain, std::string_view passPhrase) {
    // A new salt for each call makes equal plain texts give different results.
    const std::string salt = RandomBytes(SALT_SIZE);
    return std::string(SALT_HEADER) + salt + RunSalted(Direction::Encrypt, plain, passPhrase, salt);
}

std::string DecryptSalted(std::string_view enciphered, std::string_view passPhrase) {
    std::string_view salt;
    // Something must follow the 16 bytes of header and salt, or the input counts as bare
    // ciphertext. Of 32 bytes, 8 to 15 are the salt and the last 16 the ciphertext.
    if (enciphered.size() > SALT_HEADER.size() + SALT_SIZE && enciphered.starts_with(SALT_HEADER)) {
        salt = enciphered.substr(SALT_HEADER.size(), SALT_SIZE);
        enciphered.remove_prefix(SALT_HEADER.size() + SALT_SIZE);
    }
    return RunSalted(Direction::Decrypt, enciphered, passPhrase, salt);
}

std::string Md5(std::string_view bytes) {
    return Digest(EVP_md5(), bytes);
}

std::string Sha256(std::string_view bytes) {
    return Digest(EVP_sha256(), bytes);
}

std::string RandomBytes(size_t count) {
    std::string bytes(count, '\0');
    // `RAND_bytes` can also return -1, which would pass as true, hence the comparison with 1.
    if (RAND_bytes(Out(bytes), static_cast<int>(count)) != 1) {
        throw std::runtime_error("The system's secure random generator is not available");
    }
    return bytes;
}

std::string ToBase64(std::string_view bytes) {
    // Room for 4 letters per group of up to 3 bytes, plus the zero that `EVP_EncodeBlock` appends.
    // 4 bytes need 8 letters and the zero, which is exactly the 9 reserved.
    std::string text((bytes.size() / BASE64_GROUP_BYTES + 1) * BASE64_GROUP_LETTERS + 1, '\0');
    text.resize(EVP_EncodeBlock(Out(text), In(bytes), static_cast<int>(bytes.size())));
    return text;
}

std::string FromBase64(std::string_view text) {
    std::string letters(text);
    std::erase_if(letters, [](char letter) { return std::string_view(" \t\r\n").find(letter) != std::string::npos; });
    // Only padding at the very end is counted. "TQ==" has 2, and its first foreign letter is at 2,
    // so it passes and gives one byte. "T=Q=" has 1, and the foreign letter at 1 lies before 3, so
    // it is refused.
    const size_t padding = letters.ends_with("==") ? 2 : letters.ends_with('=') ? 1 : 0;
    // OpenSSL would accept padding in the middle.
    if (letters.size() % BASE64_GROUP_LETTERS != 0 ||
        letters.find_first_not_of(BASE64_ALPHABET) < letters.size() - padding) {
        throw std::invalid_argument("The text is not Base64");
    }
    std::string bytes(letters.size() / BASE64_GROUP_LETTERS * BASE64_GROUP_BYTES, '\0');
    EVP_DecodeBlock(Out(bytes), In(letters), static_cast<int>(letters.size()));
    // `EVP_DecodeBlock` writes 3 bytes for each group and fills the padded ones with zeros, which
    // are cut here.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string ToHex(std::string_view bytes) {
    // `In` makes the bytes unsigned, so 0xff is printed as "ff" and not as a negative number.
    return fmt::format("{:02x}", fmt::join(In(bytes), In(bytes) + bytes.size(), ""));
}

std::string FromHex(std::string_view text) {
    std::string bytes;
    for (size_t position = 0; position < text.size(); position += 2) {
        const std::string_view pair = text.substr(position, 2);
        uint8_t byte = 0;
        // An odd length leaves a last pair of one letter, which is refused. `from_chars` stops at
        // the first letter that is no digit, so "4g" does not reach the end of the pair.
        if (pair.size() != 2 || std::from_chars(pair.begin(), pair.end(), byte, 16).ptr != pair.end()) {
            throw std::invalid_argument("The text is not hexadecimal");
        }
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

} // namespace Crypto
