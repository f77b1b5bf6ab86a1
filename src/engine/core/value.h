#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// Broken YAML or JSON. The message reads "file:line: field.inner[2]: problem".
class ValueError : public std::runtime_error {
public:
    ValueError(std::string place, std::string problem, std::string path = "");

    /// The same error, seen from one field or "[index]" further out.
    ValueError Within(std::string_view step) const;

private:
    std::string place;
    std::string problem;
    std::string path;
};

/// A tree of JSON or YAML. Members keep their order, and each value knows where it was written.
class Value {
public:
    enum class Kind : std::uint8_t { Null, Bool, Number, Text, List, Map, Box };

    static constexpr int MAX_DEPTH = 64;

    Value();
    Value(const Value&);
    Value(Value&&) noexcept;
    Value& operator=(const Value&);
    Value& operator=(Value&&) noexcept;
    ~Value();

    Value(bool flag);
    Value(int number) : Value(std::int64_t{number}) {}
    Value(std::int64_t number);
    Value(float number);
    Value(double number);
    Value(std::string text);
    Value(const char* text) : Value(std::string(text)) {}
    static Value List();
    static Value Map();
    /// A bool or a number where the text spells one, as in YAML; otherwise the text.
    static Value Scalar(std::string text);
    /// Owns a copy of a field on its way from an original to its clone.
    static Value Box(void* content, void (*destroy)(void*));

    Kind GetKind() const { return kind; }
    bool IsNull() const { return kind == Kind::Null; }
    bool IsBool() const { return kind == Kind::Bool; }
    bool IsNumber() const { return kind == Kind::Number; }
    bool IsText() const { return kind == Kind::Text; }
    bool IsList() const { return kind == Kind::List; }
    bool IsMap() const { return kind == Kind::Map; }

    /// These throw `ValueError` for a value that does not fit. Numbers and bools may be given as texts, and the
    /// reverse.
    bool AsBool() const;
    int AsInt() const;
    std::int64_t AsInteger(std::int64_t lowest = INT64_MIN, std::int64_t highest = INT64_MAX) const;
    float AsFloat() const;
    double AsDouble() const;
    const std::string& AsText() const;
    const void* Boxed() const { return box.get(); }

    /// The items of a list; none for null.
    std::span<const Value> Items() const;
    /// The members of a map, each with its `Key`; none for null.
    std::span<const Value> Members() const;
    const std::string& Key() const { return key; }
    std::size_t Size() const { return children.size(); }

    /// The member with exactly this key, or null.
    const Value* Find(std::string_view name) const;
    Value* Find(std::string_view name);
    /// A null value for an absent member.
    const Value& operator[](std::string_view name) const;

    /// Appends to a list.
    void Add(Value item);
    /// Appends to a map, even a key that it already has.
    void Add(std::string name, Value member);
    /// Replaces a member in its place, or appends it.
    void Set(std::string name, Value member);
    void Remove(std::string_view name);

    /// "file:line", or empty for a value that was not read from a file.
    std::string Place() const;
    void SetPlace(std::string_view fileName, int lineNumber);
    /// This value, as if it were written where `other` is.
    Value PlacedAt(const Value& other) const;
    [[noreturn]] void Fail(std::string problem) const;
    /// Fails with "expected ..., found ...".
    [[noreturn]] void FailExpecting(std::string_view expected) const;

    /// Compares contents, not places.
    bool operator==(const Value& other) const;

private:
    Kind kind = Kind::Null;
    int line = 0;
    double number = 0;
    const std::string* file = nullptr;
    std::string key;
    std::string text;
    std::vector<Value> children;
    std::shared_ptr<void> box;
};
