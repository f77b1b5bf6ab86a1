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

/// The keys of the fields that every `Renderer` has, for a class that is drawn on a sorting layer of its own (an
/// `Image` sorts by its place in the canvas, and registers only the first two).
#define REGISTER_RENDERER_SHORTHANDS(Type)                                                                             \
    REGISTER_SHORTHAND("color", Type, "color");                                                                        \
    REGISTER_SHORTHAND("material", Type, "material");                                                                  \
    REGISTER_SHORTHAND("sortingLayer", Type, "sortingLayer");                                                          \
    REGISTER_SHORTHAND("sortingOrder", Type, "sortingOrder")
