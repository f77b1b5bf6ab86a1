#pragma once

#include "engine/core/codecs.h"

/// The 32 layers that nodes lie on, named in assets/config/layers.yaml.
namespace Layers {

inline constexpr int COUNT = 32;

/// Throws for an unknown name.
int Index(std::string_view name);
/// Empty for a layer without a name.
const std::string& Name(int index);

} // namespace Layers

/// A set of layers. In an asset it is a list of names, one name, or "all".
struct LayerMask {
    static constexpr LayerMask All() { return {~0u}; }
    static constexpr LayerMask OfIndex(int layer) { return {1u << layer}; }
    static LayerMask Of(std::initializer_list<std::string_view> names);

    constexpr bool Contains(int layer) const { return (bits >> layer & 1u) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr LayerMask operator&(LayerMask other) const { return {bits & other.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
    bool operator==(const LayerMask&) const = default;

    std::uint32_t bits = 0;
};

DECLARE_CODEC(LayerMask);
