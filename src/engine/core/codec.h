#pragma once

#include "engine/core/ref.h"
#include "engine/core/types.h"
#include "engine/core/value.h"

enum class JsonMode {
    OmitNulls,
    WriteNulls,
    /// Leaves out null, false and 0.
    OmitDefaults,
    /// Writes an empty optional as its type's empty value: "", 0 or [].
    Plain,
};

/// Finds the objects that fields refer to while a tree of nodes is built or copied.
class Linker {
public:
    /// The object that a text names and that passes the cast; fails when there is none.
    virtual Object* FindObject(const Value& name, Caster cast, const std::type_info& type) const;
    /// The object that has the operation which a binding's text names; fails when there is none.
    virtual Object* FindOperator(const Value& binding) const;
    /// The copy of an object that is being cloned, or else the object itself.
    virtual Object* CopyOf(Object* original) const { return original; }

protected:
    ~Linker() = default;
};

/// What a value is being read from or written for.
struct Coding {
    enum class Format { Json, Asset, Clone };

    Format format = Format::Json;
    JsonMode mode = JsonMode::OmitNulls;
    bool namesEnums = false;
    const Linker* linker = nullptr;

    bool IsAsset() const { return format == Format::Asset; }
    bool IsClone() const { return format == Format::Clone; }
    const Linker& Links() const;
};

/// How a type is read and written. A module specialises it beside its type, with
///
///     static void Read(T& target, const Value& value, const Coding& coding);
///     static Value Write(const T& source, const Coding& coding);  // left out for what only assets hold
///     static bool IsDefault(const T& source);                     // optional, for JsonMode::OmitDefaults
///
/// Any exception of `Read` gets the value's place. A clone is made by assignment, unless the codec is `Composite`.
template <class T>
struct Codec;

/// The base of a codec whose values may hold references or records, and so are cloned through `Write` and `Read`.
struct Composite {};

/// The base of a codec for a type that is written as one text. Null gives `T{}`.
///
///     template <>
///     struct Codec<Sprite> : TextCodec<Sprite> {
///         static Sprite FromText(const std::string& name);  // throws for a bad text
///         static std::string ToText(const Sprite& sprite);  // optional
///     };
template <class T>
struct TextCodec {
    static void Read(T& target, const Value& value, const Coding&) {
        target = value.IsNull() ? T{} : T(Codec<T>::FromText(value.AsText()));
    }
    static Value Write(const T& source, const Coding&) {
        if constexpr (requires { Codec<T>::ToText(source); }) {
            return std::string(Codec<T>::ToText(source));
        } else {
            return {};
        }
    }
};

/// A codec behind plain functions, so that the code which walks fields is compiled once.
struct FieldType {
    void Read(void* target, const Value& value, const Coding& coding) const;
    /// The same for a part of a list or map; an error tells which.
    void ReadItem(void* target, const Value& list, std::size_t index, const Coding& coding) const;
    void ReadMember(void* target, const Value& member, const Coding& coding) const;

    void (*read)(void* target, const Value& value, const Coding& coding);
    Value (*write)(const void* source, const Coding& coding);
};

template <class T>
struct ErasedCodec {
    static constexpr bool IS_ASSIGNED = !std::is_base_of_v<Composite, Codec<T>>;

    static void Read(void* target, const Value& value, const Coding& coding) {
        if constexpr (IS_ASSIGNED) {
            if (coding.IsClone()) {
                *static_cast<T*>(target) = *static_cast<const T*>(value.Boxed());
                return;
            }
        }
        Codec<T>::Read(*static_cast<T*>(target), value, coding);
    }

    static Value Write(const void* source, const Coding& coding) {
        const T& typed = *static_cast<const T*>(source);
        if constexpr (IS_ASSIGNED) {
            if (coding.IsClone()) {
                return Value::Box(new T(typed), [](void* copy) { delete static_cast<T*>(copy); });
            }
        }
        if constexpr (requires { Codec<T>::Write(typed, coding); }) {
            return Codec<T>::Write(typed, coding);
        } else {
            return {};
        }
    }
};

template <class T>
inline constexpr FieldType FIELD_TYPE{&ErasedCodec<T>::Read, &ErasedCodec<T>::Write};

/// For codecs that build on others.
template <class T>
void ReadValue(T& target, const Value& value, const Coding& coding) {
    FIELD_TYPE<T>.Read(&target, value, coding);
}
template <class T>
Value WriteValue(const T& source, const Coding& coding) {
    return FIELD_TYPE<T>.write(&source, coding);
}
