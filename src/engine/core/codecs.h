/*
 * Turns C++ values into `Value` trees and back. The compiler picks a `Codec` from the shape of a
 * type: an integer, an enumeration, something with a `Describe` method, a list, a set, a map, a
 * pointer or a reference to an object. The templates keep what depends on the type, such as making
 * items and casting, and hand much of the rest to the `CodecDetail` functions, which see `void*`
 * and `std::type_info`. Codecs of composite types call the codecs of their parts and pass the same
 * `Coding` down, except for the keys of maps. `Read` overwrites a target that exists already,
 * while `Write` returns a new `Value`.
 */
#pragma once

#include "engine/core/codec.h"
#include "engine/core/math.h"
#include "engine/core/named_enum.h"

#include <array>
#include <limits>
#include <optional>

/// The parts of the standard codecs that do not depend on a type.
namespace CodecDetail {

using Describer = void (*)(void* record, Fields& fields);

// `record` must point to the very type that `describe` casts back to, as nothing here can check
// it.
void ReadRecord(void* record, Describer describe, const Value& value, const Coding& coding);
Value WriteRecord(const void* record, Describer describe, const Coding& coding);

/// `construct` makes the declared class itself, and is null for an abstract one.
std::shared_ptr<Object> ReadObject(const std::type_info& declared, Caster cast, Object* (*construct)(),
                                   const Value& value, const Coding& coding);
// `object` may be null, because the codec of shared pointers passes the result of a
// `dynamic_cast`. `declared` is the type of the pointer, which can be a base of the object's own
// class.
Value WriteObject(Object* object, const std::type_info& declared, const Coding& coding);

Object* ReadReference(const std::type_info& type, Caster cast, const Value& value, const Coding& coding);
Value WriteReference(Object* object, const Coding& coding);

// The caller casts the result to its enumeration, so one function serves them all.
std::int64_t ReadEnum(const EnumTable& table, const Value& value);
Value WriteEnum(const EnumTable& table, int number, const Coding& coding);

// Arrays and pairs call this before they read by index, since their size is fixed by the type.
void ExpectItems(const Value& list, std::size_t count);
/// The key of a member as a value of its own.
Value KeyOf(const Value& member);

} // namespace CodecDetail

// `ListLike` and `SetLike` exclude such types. A container that also has `Describe` would
// otherwise match two codecs, and the compiler would refuse the choice.
template <class T>
concept Described = requires(T& record, Fields& fields) { record.Describe(fields); };

// `mapped_type` tells a map from a set, which has `insert` and `contains` too.
template <class T>
concept MapLike = requires { typename T::mapped_type; };

// `std::string` has `push_back` but no `emplace_back`, so it does not count as a list of
// characters.
template <class T>
concept ListLike = !MapLike<T> && !Described<T> && requires(T& list) { list.emplace_back(); };

template <class T>
concept SetLike = !MapLike<T> && !ListLike<T> && !Described<T> && requires(T& set, typename T::value_type item) {
    set.insert(item);
    set.contains(item);
};

// Declares a full specialization, whose two functions are defined in a source file. The closing
// semicolon is left to the place of use.
#define DECLARE_CODEC(Type)                                                                                            \
    template <>                                                                                                        \
    struct Codec<Type> {                                                                                               \
        static void Read(Type& target, const Value& value, const Coding& coding);                                      \
        static Value Write(const Type& source, const Coding& coding);                                                  \
    }

// `bool` is also `std::integral`, but a full specialization goes before the constrained template
// below.
DECLARE_CODEC(bool);
DECLARE_CODEC(float);
DECLARE_CODEC(double);
DECLARE_CODEC(std::string);
DECLARE_CODEC(Value);
/// [x, y], one number for both, or {x, y}, which is how JSON gets it.
DECLARE_CODEC(Vec2);
/// "#rrggbb", "#rrggbbaa", a name of the palette, "name 0.5" with an alpha, or {r, g, b, a}, which is how JSON gets it.
DECLARE_CODEC(Color);
/// [left, bottom, right, top].
DECLARE_CODEC(Rect);

template <std::integral T>
struct Codec<T> {
    static void Read(T& target, const Value& value, const Coding&) {
        // The upper limit is that of `T`, cut to what a signed 64-bit integer holds: 255 for
        // `uint8_t`, 127 for `int8_t`, INT64_MAX for `uint64_t`. The comparison is made in
        // `uint64_t`, where both numbers fit.
        constexpr std::uint64_t HIGHEST = std::min<std::uint64_t>(std::numeric_limits<T>::max(), INT64_MAX);
        target = static_cast<T>(value.AsInteger(std::numeric_limits<T>::min(), HIGHEST));
    }
    static Value Write(T source, const Coding&) { return static_cast<std::int64_t>(source); }
};

template <class T>
    requires std::is_enum_v<T>
struct Codec<T> {
    static void Read(T& target, const Value& value, const Coding&) {
        // `T{}` is there to pick the overload of `EnumTableOf` by its type. An enumeration without
        // a table is read and written as a plain number.
        if constexpr (NamedEnum<T>) {
            target = static_cast<T>(CodecDetail::ReadEnum(EnumTableOf(T{}), value));
        } else {
            target = static_cast<T>(value.AsInt());
        }
    }
    static Value Write(T source, const Coding& coding) {
        if constexpr (NamedEnum<T>) {
            return CodecDetail::WriteEnum(EnumTableOf(T{}), static_cast<int>(source), coding);
        } else {
            return static_cast<int>(source);
        }
    }
};

template <Described T>
struct Codec<T> : Composite {
    // Restores the type that `ReadRecord` and `WriteRecord` do not know. Both get a pointer to a
    // `T` together with this function, so the cast fits.
    static void Describe(void* record, Fields& fields) { static_cast<T*>(record)->Describe(fields); }
    static void Read(T& target, const Value& value, const Coding& coding) {
        CodecDetail::ReadRecord(&target, &Describe, value, coding);
    }
    static Value Write(const T& source, const Coding& coding) {
        return CodecDetail::WriteRecord(&source, &Describe, coding);
    }
};

template <class T>
struct Codec<std::optional<T>> : Composite {
    static void Read(std::optional<T>& target, const Value& value, const Coding& coding) {
        // Null leaves the optional empty. Otherwise a default `T` is put in first and then read in
        // place, so an old content does not shine through.
        target.reset();
        if (!value.IsNull()) {
            ReadValue(target.emplace(T()), value, coding);
        }
    }
    static Value Write(const std::optional<T>& source, const Coding& coding) {
        if (source) {
            return WriteValue(*source, coding);
        }
        // Plain mode writes an empty optional as a default `T`, for example 0 for an int, which
        // reads back as a present 0. The other modes write null, which reads back as empty.
        return coding.mode == JsonMode::Plain ? WriteValue(T(), coding) : Value();
    }
};

/// What the codecs of lists, sets and arrays share.
template <class T>
struct SequenceCodec : Composite {
    using Item = typename T::value_type;

    static Value Write(const T& source, const Coding& coding) {
        Value list = Value::List();
        // `const Item&` also binds to the temporary `bool` that a `std::vector<bool>` yields.
        for (const Item& item : source) {
            list.Add(WriteValue(item, coding));
        }
        return list;
    }
};

template <class T>
    requires ListLike<T> || SetLike<T>
struct Codec<T> : SequenceCodec<T> {
    static void Read(T& target, const Value& value, const Coding& coding) {
        target.clear();
        for (std::size_t index = 0; index < value.Items().size(); ++index) {
            // The item is read into a local and then moved, because the items of a set are const
            // once inside and those of a `std::vector<bool>` have no address.
            auto item = typename T::value_type();
            FIELD_TYPE<typename T::value_type>.ReadItem(&item, value, index, coding);
            if constexpr (ListLike<T>) {
                target.push_back(std::move(item));
            } else {
                // A `std::set` drops an item equal to an earlier one, so it can end up smaller
                // than the list.
                target.insert(std::move(item));
            }
        }
    }
};

template <class T, std::size_t COUNT>
struct Codec<std::array<T, COUNT>> : SequenceCodec<std::array<T, COUNT>> {
    static void Read(std::array<T, COUNT>& target, const Value& value, const Coding& coding) {
        // The count is checked first, then the items are read in place over the old ones.
        CodecDetail::ExpectItems(value, COUNT);
        for (std::size_t index = 0; index < COUNT; ++index) {
            FIELD_TYPE<T>.ReadItem(&target[index], value, index, coding);
        }
    }
};

/// [first, second].
template <class First, class Second>
struct Codec<std::pair<First, Second>> : Composite {
    // The halves can differ in type, so each goes through its own `FIELD_TYPE` instead of the
    // shared loop of `SequenceCodec`.
    static void Read(std::pair<First, Second>& target, const Value& value, const Coding& coding) {
        CodecDetail::ExpectItems(value, 2);
        FIELD_TYPE<First>.ReadItem(&target.first, value, 0, coding);
        FIELD_TYPE<Second>.ReadItem(&target.second, value, 1, coding);
    }
    static Value Write(const std::pair<First, Second>& source, const Coding& coding) {
        Value list = Value::List();
        list.Add(WriteValue(source.first, coding));
        list.Add(WriteValue(source.second, coding));
        return list;
    }
};

/// Keys are texts, integers or enumerations, which are written by name.
template <MapLike T>
struct Codec<T> : Composite {
    static void Read(T& target, const Value& value, const Coding& coding) {
        target.clear();
        for (const Value& member : value.Members()) {
            typename T::key_type key{};
            // The key is read with a default `Coding`, not with that of the caller.
            ReadValue(key, CodecDetail::KeyOf(member), {});
            // `target[key]` creates the entry, which is then filled in place. If two members give
            // the same key, the later one is read into the entry of the earlier one.
            FIELD_TYPE<typename T::mapped_type>.ReadMember(&target[key], member, coding);
        }
    }
    static Value Write(const T& source, const Coding& coding) {
        Value map = Value::Map();
        for (const auto& [key, item] : source) {
            // Enumeration keys are written by name whatever the caller's `Coding` says.
            map.Add(WriteValue(key, {.namesEnums = true}).AsText(), WriteValue(item, coding));
        }
        return map;
    }
};

/// For an `Object`, "type" (in JSON "$type") names a registered subclass, and in an asset a text is a catalog's path.
template <class T>
struct Codec<std::shared_ptr<T>> : Composite {
    using Record = std::remove_const_t<T>;

    static void Read(std::shared_ptr<T>& target, const Value& value, const Coding& coding) {
        if (value.IsNull()) {
            target = nullptr;
        } else if constexpr (std::is_polymorphic_v<T> && (std::derived_from<T, Object> || !Described<Record>)) {
            // This branch is for classes that derive from `Object` and for polymorphic ones
            // without `Describe`, such as interfaces. `construct` stays null for an interface
            // outside `Object`, so the value itself has to lead to a class.
            Object* (*construct)() = nullptr;
            if constexpr (std::is_default_constructible_v<T> && std::derived_from<T, Object>) {
                construct = []() -> Object* { return new Record(); };
            }
            const auto object = CodecDetail::ReadObject(typeid(T), &CastTo<Record>, construct, value, coding);
            // The pointer shares ownership with `object` but points to its `T` part, which can lie
            // at another address when the class has several bases.
            target = std::shared_ptr<T>(object, static_cast<T*>(CastTo<Record>(object.get())));
        } else {
            Record* record = new Record();
            // `target` owns the record before it is read, so an exception from `ReadValue` does
            // not leak it.
            target.reset(record);
            ReadValue(*record, value, coding);
        }
    }
    static Value Write(const std::shared_ptr<T>& source, const Coding& coding) {
        if constexpr (std::is_polymorphic_v<T> && (std::derived_from<T, Object> || !Described<Record>)) {
            // The condition above must stay the same as in `Read`, or the two would disagree on
            // the form. The `dynamic_cast` can cross from an interface to the `Object` beside it.
            return CodecDetail::WriteObject(dynamic_cast<Object*>(const_cast<Record*>(source.get())), typeid(T),
                                            coding);
        } else {
            return source ? WriteValue<Record>(*source, coding) : Value();
        }
    }
};

/// In a prefab or scene, the name or path of a node. `T` must be a complete type where the field is listed.
template <class T>
struct Codec<Ref<T>> : Composite {
    static void Read(Ref<T>& target, const Value& value, const Coding& coding) {
        // The `dynamic_cast` makes the reference null if the object found is not a `T`.
        target = dynamic_cast<T*>(CodecDetail::ReadReference(typeid(T), &CastTo<T>, value, coding));
    }
    static Value Write(const Ref<T>& source, const Coding& coding) {
        return CodecDetail::WriteReference(source.GetObject(), coding);
    }
};
