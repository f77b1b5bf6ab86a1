#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

/// A generator of its own: the same seed gives the same sequence on every machine and in every version.
class SeededRandom {
public:
    explicit SeededRandom(int64_t seed = 0);

    /// In [0, 2147483647).
    int Next();
    /// In [0, limit); 0 when the limit is not positive.
    int Next(int limit);
    /// In [min, limit); `min` when the range is empty.
    int Next(int min, int limit);
    /// In [0, 1).
    double NextDouble();
    uint64_t NextBits();

private:
    uint64_t state;
};

/// The game's shared generator. It is seeded when a run starts, so that a seed replays the run exactly.
namespace Random {

void Seed(int64_t seed);
/// In [min, limit): the upper end is never drawn. Equal ends give `min`; swapped ends give (limit, min].
int Range(int min, int limit);
/// Between the two ends, in either order.
float Range(float min, float max);
/// In [0, 1].
float Value();
glm::vec2 InsideUnitCircle();
/// A new generator of its own, for rules that want a fresh, unrepeated sequence.
SeededRandom NewGenerator();

} // namespace Random

/// The system's unpredictable generator, for ids, salts and nonces. No seed affects it.
namespace SecureRandom {

std::string Bytes(size_t count);
/// In [0, limit); the limit must be positive.
int Next(int limit);

} // namespace SecureRandom

/// A 128-bit identifier; all zeros when empty.
class Guid {
public:
    /// A random one (version 4) from the secure generator.
    static Guid NewGuid();
    /// Reads 32 hexadecimal digits, with or without dashes.
    static std::optional<Guid> TryParse(std::string_view text);

    /// Lower case, in groups of 8-4-4-4-12.
    std::string ToString() const;
    auto operator<=>(const Guid&) const = default;

private:
    std::array<uint8_t, 16> bytes{};
};
