#pragma once

#include "engine/core/object.h"

#include <string_view>
#include <typeinfo>

class Value;

/// Gives the object as a `T`, or null when it is none.
using Caster = void* (*)(Object*);

template <class T>
void* CastTo(Object* object) {
    return dynamic_cast<T*>(object);
}

/// A class that assets can name: a component, a catalog, or a record of a polymorphic list.
struct RegisteredType {
    RegisteredType(std::string_view name, const std::type_info& type, Object* (*construct)(), Caster cast);

    std::shared_ptr<Object> Create() const;
    /// Whether an object of this class passes the cast.
    bool Is(Caster base) const;
    /// Whether this is the name as registered, or its end after a "::".
    bool IsNamed(std::string_view text) const;

    /// Null for a class that is not registered.
    static const RegisteredType* Of(const std::type_info& type);
    /// The one class with this name that passes the cast, or null. Fails when several do.
    static const RegisteredType* Find(const Value& name, Caster base);

    std::string_view name;
    const std::type_info& type;
    Object* (*construct)();
    Caster cast;
};

#define JOIN_TOKENS_NOW(first, second) first##second
#define JOIN_TOKENS(first, second) JOIN_TOKENS_NOW(first, second)

/// In the class's .cpp, at global scope. Assets name the class as written here, or by its last name when that is
/// unique.
#define REGISTER_TYPE(...)                                                                                             \
    static const RegisteredType JOIN_TOKENS(registeredType, __COUNTER__)(                                              \
        #__VA_ARGS__, typeid(__VA_ARGS__), []() -> Object* { return new __VA_ARGS__(); }, &CastTo<__VA_ARGS__>)
