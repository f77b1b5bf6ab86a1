/*
 * Lets an enumeration be turned into its names and back at run time. The macros declare the enum
 * class and, from the same tokens, an EnumTableOf function that holds its table. The templates
 * below call that function with a value of the enumeration, and the argument's type alone picks
 * the table. The flag helpers at the end need no table and work on any enumeration whose values
 * fit an int.
 */
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The names and values of one enumeration, in the order of declaration.
class EnumTable {
public:
    struct Entry {
        std::string name;
        int value;
    };

    /// Reads the text of an enumerator list. Values must be decimal literals.
    EnumTable(std::string_view typeName, std::string_view declaration);

    const std::string& TypeName() const { return typeName; }
    // A view into the table, valid only as long as the table itself; those made by the macros are
    // static and outlast their callers.
    std::span<const Entry> Entries() const { return entries; }
    /// The number as text when no enumerator has that value.
    std::string NameOf(int value) const;
    /// Blind to case.
    std::optional<int> ValueOf(std::string_view name) const;

private:
    std::string typeName;
    // Filled by the constructor and not changed afterwards, so entries can be handed out by view.
    std::vector<Entry> entries;
};

// The enumerators are used twice, as code and as text, so names and values cannot drift apart. The
// table is built on the first call and then shared. The linkage is inline at namespace scope and
// friend inside a class, where a plain member function would not be found by an unqualified call
// from the templates. The closing static_assert takes up the semicolon that follows the macro.
#define NAMED_ENUM_WITH(linkage, Name, ...)                                                                            \
    enum class Name { __VA_ARGS__ };                                                                                   \
    [[maybe_unused]] linkage const EnumTable& EnumTableOf(Name) {                                                      \
        static const EnumTable table(#Name, #__VA_ARGS__);                                                             \
        return table;                                                                                                  \
    }                                                                                                                  \
    static_assert(true)

/// An `enum class` that knows its names, for assets and reports: `NAMED_ENUM(Rank, Normal, Hard, VeryHard = 5);`
#define NAMED_ENUM(Name, ...) NAMED_ENUM_WITH(inline, Name, __VA_ARGS__)
/// The same inside a class.
#define NAMED_MEMBER_ENUM(Name, ...) NAMED_ENUM_WITH(friend, Name, __VA_ARGS__)

/// Gives an enumeration of bits its operators.
#define FLAG_OPERATORS(Name)                                                                                           \
    constexpr Name operator|(Name left, Name right) {                                                                  \
        return Name(int(left) | int(right));                                                                           \
    }                                                                                                                  \
    constexpr Name operator&(Name left, Name right) {                                                                  \
        return Name(int(left) & int(right));                                                                           \
    }                                                                                                                  \
    constexpr Name operator~(Name flags) {                                                                             \
        return Name(~int(flags));                                                                                      \
    }                                                                                                                  \
    constexpr Name& operator|=(Name& left, Name right) {                                                               \
        return left = left | right;                                                                                    \
    }                                                                                                                  \
    constexpr Name& operator&=(Name& left, Name right) {                                                               \
        return left = left & right;                                                                                    \
    }                                                                                                                  \
    static_assert(true)

// Holds for an enumeration whose EnumTableOf is found through its own namespace or class, as the
// macros arrange.
template <class E>
concept NamedEnum = requires(E value) { EnumTableOf(value); };

// With Rank from the example above, the value 5 gives "VeryHard", while 4, which has no
// enumerator, gives "4".
template <NamedEnum E>
std::string EnumName(E value) {
    return EnumTableOf(value).NameOf(static_cast<int>(value));
}

// Takes names only: "hard" gives Rank::Hard, but "5" gives nothing, so the number that EnumName
// returns for an unnamed value does not read back.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
    // E{} is only a tag that selects the table; zero need not be one of the enumerators.
    const std::optional<int> value = EnumTableOf(E{}).ValueOf(name);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

// Follows the order of declaration, not of value, and repeats a value that has two names.
template <NamedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const EnumTable::Entry& entry : EnumTableOf(E{}).Entries()) {
        values.push_back(static_cast<E>(entry.value));
    }
    return values;
}

// Flags 5 and asked 6 share bit 4, so this is true. Asking for no flags gives false.
template <class E>
constexpr bool HasAnyFlag(E flags, E asked) {
    return (static_cast<int>(flags) & static_cast<int>(asked)) != 0;
}

// Flags 5 lack bit 2 of asked 6, so this is false. Asking for no flags gives true.
template <class E>
constexpr bool HasAllFlags(E flags, E asked) {
    return (static_cast<int>(flags) & static_cast<int>(asked)) == static_cast<int>(asked);
}
