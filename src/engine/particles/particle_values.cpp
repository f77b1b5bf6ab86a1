/*
 * Reads a range from one number, which becomes both ends, or from a two-number list, and writes it
 * back as both ends.
 */
#include "engine/particles/particle_values.h"

void Codec<FloatRange>::Read(FloatRange& target, const Value& value, const Coding& coding) {
    if (value.IsList()) {
        std::array<float, 2> ends{};
        ReadValue(ends, value, coding);
        target = {ends[0], ends[1]};
    } else {
        target = value.AsFloat();
    }
}

Value Codec<FloatRange>::Write(const FloatRange& source, const Coding& coding) {
    return WriteValue(std::array{source.min, source.max}, coding);
}
