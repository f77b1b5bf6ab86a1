/*
 * Holds a tree of JSON-like values and converts them on request, failing with the place they came
 * from. A scalar keeps its spelling in `text`, and a number also has its double, so that readers
 * can pick the more exact one. Lists and maps share `children`, where a map's members carry their
 * name in `key`. The As methods, Items and Members report a wrong kind through FailExpecting and
 * Fail, which throws a ValueError.
 */
#include "engine/core/value.h"

#include <charconv>

namespace {

std::string Compose(const std::string& place, const std::string& path, const std::string& problem) {
    return place + (place.empty() ? "" : ": ") + path + (path.empty() ? "" : ": ") + problem;
}

// The number must fill the whole text: "12px", " 12" and an empty text give nothing, and neither
// do "inf" or a number out of range.
template <class Number>
std::optional<Number> ParseWhole(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    const bool isWhole = error == std::errc() && end == text.data() + text.size();
    return isWhole && std::isfinite(static_cast<double>(number)) ? std::optional(number) : std::nullopt;
}

/// JSON has no spelling for what is not finite, and a stored text must stay readable.
template <class Real>
Real MadeFinite(Real number) {
    constexpr Real HIGHEST = std::numeric_limits<Real>::max();
    return std::isnan(number) ? 0 : std::clamp(number, -HIGHEST, HIGHEST);
}

template <class Real>
std::string SpellReal(Real number) {
    const std::string text = fmt::format("{}", MadeFinite(number));
    // A real stays recognizable as one: 3 is spelled "3.0", while "0.5" and "1e+20" stay as they
    // are.
    return text.find_first_of(".e") == text.npos ? text + ".0" : text;
}

/// Values point at the name of their file, which therefore stays for the process.
const std::string* Interned(std::string_view fileName) {
    // A set never moves its elements, so the pointers handed out stay valid as names are added.
    static std::set<std::string, std::less<>> names;
    const auto known = names.find(fileName);
    return known != names.end() ? &*known : &*names.emplace(fileName).first;
}

} // namespace

// The base class is built first, so Compose reads the texts before they are moved into the
// members.
ValueError::ValueError(std::string place, std::string problem, std::string path)
    : std::runtime_error(Compose(place, path, problem)), place(std::move(place)), problem(std::move(problem)),
      path(std::move(path)) {}

ValueError ValueError::Within(std::string_view step) const {
    const bool needsDot = !path.empty() && !path.starts_with('[');
    // Paths grow from the inside out: "width" within "[1]" gives "[1].width", and that within
    // "doors" gives "doors[1].width".
    return {place, problem, std::string(step) + (needsDot ? "." : "") + path};
}

Value::Value() = default;
Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;

Value::Value(bool flag) : kind(Kind::Bool), number(flag), text(flag ? "true" : "false") {}
// The text keeps every digit, while the double is rounded for large integers; AsInteger therefore
// reads the text first.
Value::Value(std::int64_t number)
    : kind(Kind::Number), number(static_cast<double>(number)), text(std::to_string(number)) {}
Value::Value(float number) : kind(Kind::Number), number(MadeFinite(number)), text(SpellReal(number)) {}
Value::Value(double number) : kind(Kind::Number), number(MadeFinite(number)), text(SpellReal(number)) {}
Value::Value(std::string text) : kind(Kind::Text), text(std::move(text)) {}

Value Value::List() {
    Value list;
    list.kind = Kind::List;
    return list;
}

Value Value::Map() {
    Value map;
    map.kind = Kind::Map;
    return map;
}

Value Value::Scalar(std::string text) {
    if (text == "true" || text == "false") {
        return text == "true";
    }
    Value scalar(std::move(text));
    // The spelling survives: "007" becomes the number 7 but AsText still gives "007". What does
    // not parse, such as "1e999", stays a text.
    if (const auto number = ParseWhole<double>(scalar.text)) {
        scalar.kind = Kind::Number;
        scalar.number = *number;
    }
    return scalar;
}

Value Value::Box(void* content, void (*destroy)(void*)) {
    Value boxed;
    boxed.kind = Kind::Box;
    // Takes over the content: `destroy` runs when the last value that shares the box lets go of
    // it.
    boxed.box.reset(content, destroy);
    return boxed;
}

bool Value::AsBool() const {
    // Of the numbers only 0 and 1 pass; a 2 falls through to the text test and fails there.
    if (IsBool() || (IsNumber() && (number == 0 || number == 1))) {
        return number != 0;
    }
    if (text != "true" && text != "True" && text != "false" && text != "False") {
        FailExpecting("true or false");
    }
    return text == "true" || text == "True";
}

int Value::AsInt() const {
    return static_cast<int>(AsInteger(INT32_MIN, INT32_MAX));
}

std::int64_t Value::AsInteger(std::int64_t lowest, std::int64_t highest) const {
    constexpr double LARGEST_EXACT = 9007199254740992.0;
    std::optional<std::int64_t> integer = ParseWhole<std::int64_t>(text);
    // Covers whole numbers spelled as reals, such as "3.0" or "1e3". Up to this limit a double
    // holds each integer exactly, so the conversion loses nothing; 2.5 is refused.
    if (!integer && IsNumber() && std::abs(number) <= LARGEST_EXACT && number == std::floor(number)) {
        integer = static_cast<std::int64_t>(number);
    }
    if (!integer) {
        FailExpecting("a whole number");
    }
    if (*integer < lowest || *integer > highest) {
        FailExpecting(fmt::format("a number from {} to {}", lowest, highest));
    }
    return *integer;
}

float Value::AsFloat() const {
    const auto narrowed = static_cast<float>(AsDouble());
    // A double such as 1e39 is finite but too large for a float.
    if (!std::isfinite(narrowed)) {
        FailExpecting("a smaller number");
    }
    return narrowed;
}

double Value::AsDouble() const {
    const std::optional<double> real = IsNumber() ? number : ParseWhole<double>(text);
    if (!real) {
        FailExpecting("a number");
    }
    return *real;
}

const std::string& Value::AsText() const {
    if (!IsText() && !IsNumber() && !IsBool()) {
        FailExpecting("a text");
    }
    return text;
}

std::span<const Value> Value::Items() const {
    // Null reads as an empty list, so an absent member needs no special case; Members does the
    // same for maps.
    if (!IsList() && !IsNull()) {
        FailExpecting("a list");
    }
    return children;
}

std::span<const Value> Value::Members() const {
    if (!IsMap() && !IsNull()) {
        FailExpecting("a map");
    }
    return children;
}

const Value* Value::Find(std::string_view name) const {
    for (const Value& member : children) {
        // The first of several members with one name wins. The kind matters because list items
        // have an empty key, which an empty name would match.
        if (member.key == name && IsMap()) {
            return &member;
        }
    }
    return nullptr;
}

Value* Value::Find(std::string_view name) {
    return const_cast<Value*>(std::as_const(*this).Find(name));
}

const Value& Value::operator[](std::string_view name) const {
    // Static, so that the returned reference stays valid. Lookups can be chained through missing
    // members, and the end of the chain is simply null.
    static const Value absent;
    const Value* member = Find(name);
    return member ? *member : absent;
}

void Value::Add(Value item) {
    kind = Kind::List;
    item.key.clear();
    children.push_back(std::move(item));
}

// Does not look for a member of the same name; Set does, and replaces it in its old position.
void Value::Add(std::string name, Value member) {
    kind = Kind::Map;
    member.key = std::move(name);
    children.push_back(std::move(member));
}

void Value::Set(std::string name, Value member) {
    if (Value* present = Find(name)) {
        member.key = std::move(name);
        *present = std::move(member);
    } else {
        Add(std::move(name), std::move(member));
    }
}

void Value::Remove(std::string_view name) {
    std::erase_if(children, [name](const Value& member) { return member.key == name; });
}

std::string Value::Place() const {
    return !file ? "" : line > 0 ? fmt::format("{}:{}", *file, line) : *file;
}

void Value::SetPlace(std::string_view fileName, int lineNumber) {
    file = fileName.empty() ? nullptr : Interned(fileName);
    line = lineNumber;
}

// Only the copy's own place changes; its children keep theirs.
Value Value::PlacedAt(const Value& other) const {
    Value placed = *this;
    placed.file = other.file;
    placed.line = other.line;
    return placed;
}

void Value::Fail(std::string problem) const {
    throw ValueError(Place(), std::move(problem));
}

void Value::FailExpecting(std::string_view expected) const {
    constexpr std::size_t LONGEST_QUOTE = 60;
    const std::string found = IsNull()   ? "nothing"
                              : IsList() ? "a list"
                              : IsMap()  ? "a map"
                                         : '"' + text.substr(0, LONGEST_QUOTE) + '"';
    Fail(fmt::format("expected {}, found {}", expected, found));
}

// Numbers compare by value, so 1 equals 1.0, and boxes by identity. Children must match in order,
// and in a map also by name. The place, and the key of the two outermost values, do not count.
bool Value::operator==(const Value& other) const {
    const auto isSame = [](const Value& left, const Value& right) { return left.key == right.key && left == right; };
    return kind == other.kind && (IsNumber() ? number == other.number : text == other.text) && box == other.box &&
           std::ranges::equal(children, other.children, isSame);
}
