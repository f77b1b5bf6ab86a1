#include "engine/core/random.h"

#include <cstring>

#include "engine/core/crypto.h"
#include "engine/core/per_run.h"

namespace {

PerRun<SeededRandom> shared;

/// With 64 bits to draw from, the bias of the remainder is below one in four billion.
int64_t Below(uint64_t bits, int64_t limit) {
    return limit > 0 ? static_cast<int64_t>(bits % static_cast<uint64_t>(limit)) : 0;
}

} // namespace

SeededRandom::SeededRandom(int64_t seed) : state(static_cast<uint64_t>(seed)) {}

int SeededRandom::Next() {
    return Next(std::numeric_limits<int>::max());
}

int SeededRandom::Next(int limit) {
    return Next(0, limit);
}

int SeededRandom::Next(int min, int limit) {
    return static_cast<int>(min + Below(NextBits(), int64_t{limit} - min));
}

double SeededRandom::NextDouble() {
    constexpr int PRECISION = std::numeric_limits<double>::digits;
    return std::ldexp(static_cast<double>(NextBits() >> (64 - PRECISION)), -PRECISION);
}

// SplitMix64. Stored seeds rely on this exact sequence.
uint64_t SeededRandom::NextBits() {
    state += 0x9e3779b97f4a7c15;
    uint64_t bits = state;
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
    return bits ^ (bits >> 31);
}

void Random::Seed(int64_t seed) {
    *shared = SeededRandom(seed);
}

int Random::Range(int min, int limit) {
    return min <= limit ? shared->Next(min, limit) : shared->Next(limit, min) + 1;
}

float Random::Range(float min, float max) {
    return std::lerp(min, max, Value());
}

float Random::Value() {
    return static_cast<float>(shared->NextDouble());
}

glm::vec2 Random::InsideUnitCircle() {
    while (true) {
        const glm::vec2 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(point, point) <= 1) {
            return point;
        }
    }
}

SeededRandom Random::NewGenerator() {
    return SeededRandom(static_cast<int64_t>(shared->NextBits()));
}

std::string SecureRandom::Bytes(size_t count) {
    return Crypto::RandomBytes(count);
}

int SecureRandom::Next(int limit) {
    uint64_t bits = 0;
    std::memcpy(&bits, Bytes(sizeof bits).data(), sizeof bits);
    return static_cast<int>(Below(bits, limit));
}

Guid Guid::NewGuid() {
    constexpr size_t VERSION_BYTE = 6;
    constexpr size_t VARIANT_BYTE = 8;
    Guid guid;
    std::ranges::copy(SecureRandom::Bytes(guid.bytes.size()), guid.bytes.begin());
    guid.bytes[VERSION_BYTE] = (guid.bytes[VERSION_BYTE] & 0x0f) | 0x40;
    guid.bytes[VARIANT_BYTE] = (guid.bytes[VARIANT_BYTE] & 0x3f) | 0x80;
    return guid;
}

std::optional<Guid> Guid::TryParse(std::string_view text) {
    std::string digits(text);
    std::erase(digits, '-');
    Guid guid;
    if (digits.size() != 2 * guid.bytes.size() || digits.find_first_not_of("0123456789abcdefABCDEF") != digits.npos) {
        return std::nullopt;
    }
    std::ranges::copy(Crypto::FromHex(digits), guid.bytes.begin());
    return guid;
}

std::string Guid::ToString() const {
    std::string text = Crypto::ToHex(std::string(bytes.begin(), bytes.end()));
    for (const size_t dash : {8, 13, 18, 23}) {
        text.insert(dash, 1, '-');
    }
    return text;
}
