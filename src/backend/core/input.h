#pragma once

#include "backend/core/json.h"

#include <limits>
#include <vector>

namespace backend {

/// A value that a caller sent, in a body or a query. Reading it as anything it is not refuses the request.
/// It points into the JSON that it was made from.
class Input {
public:
    static constexpr std::int64_t INT_LOWEST = std::numeric_limits<int>::min();
    static constexpr std::int64_t INT_HIGHEST = std::numeric_limits<int>::max();
    /// Enough for any id, name or token.
    static constexpr int SHORT_TEXT = 256;
    static constexpr int ANY_LENGTH = std::numeric_limits<int>::max();

    /// Refuses text that is not JSON or is nested too deeply.
    static Json Parse(const std::string& text);

    Input(const Json& value, std::string name) : value(&value), name(std::move(name)) {}

    /// A member of this object, which may be absent.
    Input operator[](const char* member) const;
    std::vector<Input> Items() const;

    /// Neither absent nor null.
    bool IsGiven() const { return !value->is_null(); }
    const Json& Raw() const { return *value; }

    /// A whole number, or decimal text of one.
    int Int(std::int64_t lowest = INT_LOWEST, std::int64_t highest = INT_HIGHEST) const;
    int IntOr(int fallback, std::int64_t lowest = INT_LOWEST, std::int64_t highest = INT_HIGHEST) const;
    /// A value of an enumeration that counts from 0 to `last`.
    template <class Enum>
    Enum Choice(Enum last) const {
        return static_cast<Enum>(Int(0, static_cast<int>(last)));
    }

    /// False when not given.
    bool Flag() const;
    /// Empty when not given. The length counts UTF-16 units, as the game does.
    std::string Text(int maxLength = SHORT_TEXT) const;
    std::string NonEmptyText(int maxLength = SHORT_TEXT) const;
    /// Nothing when not given or empty.
    std::optional<Instant> OptionalDate() const;
    Instant Date() const;

private:
    [[noreturn]] void Refuse(const std::string& expected) const;

    const Json* value;
    std::string name;
};

} // namespace backend
