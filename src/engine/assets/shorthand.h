#pragma once

#include "engine/core/types.h"

#include <vector>

/// A node key that stands for one field of a component, and adds that component to a node that lacks it. A key that
/// several classes register, such as "color", goes to the one that the node has.
struct Shorthand {
    Shorthand(std::string_view key, const std::type_info& type, Caster cast, std::string_view field);

    static std::vector<const Shorthand*> WithKey(std::string_view key);

    std::string_view key;
    const std::type_info& type;
    Caster cast;
    std::string_view field;
};

/// Beside the class's `REGISTER_TYPE`: `REGISTER_SHORTHAND("image", Image, "sprite");`
#define REGISTER_SHORTHAND(key, Type, field)                                                                           \
    static const Shorthand JOIN_TOKENS(shorthand, __COUNTER__)(key, typeid(Type), &CastTo<Type>, field)
