#pragma once

#include "engine/core/codecs.h"

/// What a class lists its fields to, in `void Describe(Fields& fields)`. The one list serves JSON, YAML, cloning and
/// the asset check, so `Describe` does nothing but list.
class Fields {
public:
    /// A member that keeps its initial value when it is absent.
    template <class T>
    void operator()(std::string_view name, T& member) {
        Visit({name, &member, FIELD_TYPE<T>, IsDefault(member)});
    }
    /// A member that must be given, and not as null.
    template <class T>
    void Required(std::string_view name, T& member) {
        Visit({name, &member, FIELD_TYPE<T>, false, Rule::Required});
    }
    /// A member that assets fill and clones copy, but that JSON never carries.
    template <class T>
    void AssetOnly(std::string_view name, T& member) {
        Visit({name, &member, FIELD_TYPE<T>, false, Rule::AssetOnly});
    }
    /// A member whose enumerations JSON gets by name.
    template <class T>
    void ByName(std::string_view name, T& member) {
        Visit({name, &member, FIELD_TYPE<T>, IsDefault(member), Rule::ByName});
    }

    /// Something that a `Binding` can call.
    template <class Call>
    void Operation(std::string_view name, Call&& call) {
        if (Offer(name)) {
            call();
        }
    }
    /// The same with one argument, which the binding gives in brackets: `fields.OperationWith<int>("ShowPage", ...)`.
    template <class Argument, class Call>
    void OperationWith(std::string_view name, Call&& call) {
        if (const Value* given = Offer(name)) {
            Argument argument{};
            ReadValue(argument, *given, {.format = Coding::Format::Asset});
            call(argument);
        }
    }

    /// Whether the members are being filled: for a class that must refresh something that it derives from them.
    virtual bool IsReading() const { return false; }

protected:
    enum class Rule { None, Required, AssetOnly, ByName };

    struct Field {
        std::string_view name;
        void* member;
        const FieldType& type;
        bool isDefault;
        Rule rule = Rule::None;
    };

    ~Fields() = default;

    virtual void Visit(const Field& field) {}
    /// The argument of an operation that is to run now, or null.
    virtual const Value* Offer(std::string_view operation) { return nullptr; }

private:
    template <class T>
    static bool IsDefault(const T& member) {
        if constexpr (std::is_scalar_v<T>) {
            return member == T{};
        } else if constexpr (requires { Codec<T>::IsDefault(member); }) {
            return Codec<T>::IsDefault(member);
        } else {
            return false;
        }
    }
};

/// A copy of the listed fields, records within included; catalogs stay shared. The copy of a `shared_ptr` has the class
/// of the original, which must be registered if it is a subclass.
template <class T>
T Clone(const T& original) {
    const Coding coding{.format = Coding::Format::Clone};
    T copy = T();
    ReadValue(copy, WriteValue(original, coding), coding);
    return copy;
}

/// Reads a value by the rules of assets: an unknown key is an error.
template <class T>
T FromAsset(const Value& value) {
    T result = T();
    ReadValue(result, value, {.format = Coding::Format::Asset});
    return result;
}
