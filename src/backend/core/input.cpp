/*
 * Turns JSON sent by a caller into checked values, or throws a Refusal that names the value at
 * fault. Parse makes the tree once; Input objects then walk it by pointer, so the tree must
 * outlive them. An absent member reads as null, and each reader decides whether that is allowed.
 */
#include "backend/core/input.h"

#include "backend/core/refusal.h"
#include "engine/core/strings.h"

#include <charconv>

namespace backend {
namespace {

constexpr int MAX_DEPTH = 32;

// An empty list or object counts as a level as well. With a depth of 32, 32 nested lists pass and
// a 33rd, reached at depth 0, does not.
bool IsDeeperThan(const Json& json, int depth) {
    if (!json.is_structured()) {
        return false;
    }
    return depth == 0 ||
           std::any_of(json.begin(), json.end(), [depth](const Json& child) { return IsDeeperThan(child, depth - 1); });
}

std::optional<std::int64_t> WholeNumber(const Json& json) {
    // Unsigned numbers count as integers below too, and one past the signed range would come out
    // negative there.
    if (json.is_number_unsigned() && json.get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max()) {
        return std::nullopt;
    }
    if (json.is_number_integer()) {
        return json.get<std::int64_t>();
    }
    // Numbers with a fraction or exponent end here, even 3.0.
    if (!json.is_string()) {
        return std::nullopt;
    }
    const auto& text = json.get_ref<const std::string&>();
    const char* end = text.data() + text.size();
    std::int64_t number = 0;
    const auto result = std::from_chars(text.data(), end, number);
    // The whole text must be used up: "-7" is read, while "12a", " 5" and the empty text are not.
    return result.ec == std::errc() && result.ptr == end ? std::optional(number) : std::nullopt;
}

} // namespace

Json Input::Parse(const std::string& text) {
    // With exceptions off, broken text gives a discarded value, which the next line refuses.
    Json json = Json::parse(text, nullptr, false);
    Require(!json.is_discarded() && !IsDeeperThan(json, MAX_DEPTH), Status::BadRequest, "The body is malformed.");
    return json;
}

Input Input::operator[](const char* member) const {
    // Static, because the returned Input keeps a pointer to it.
    static const Json ABSENT;
    if (!value->is_object()) {
        Refuse("an object");
    }
    const auto found = value->find(member);
    return {found == value->end() ? ABSENT : *found, member};
}

std::vector<Input> Input::Items() const {
    if (!value->is_array()) {
        Refuse("a list");
    }
    std::vector<Input> items;
    for (const Json& item : *value) {
        items.emplace_back(item, "An item of " + name);
    }
    return items;
}

int Input::Int(std::int64_t lowest, std::int64_t highest) const {
    const std::optional<std::int64_t> number = WholeNumber(*value);
    if (!number || *number < lowest || *number > highest) {
        Refuse(fmt::format("a whole number from {} to {}", lowest, highest));
    }
    // The cast keeps the number as long as the bounds lie within int, as the defaults do.
    return static_cast<int>(*number);
}

int Input::IntOr(int fallback, std::int64_t lowest, std::int64_t highest) const {
    // Only an absent or null value gets the fallback; one that is out of range is still refused.
    return IsGiven() ? Int(lowest, highest) : fallback;
}

bool Input::Flag() const {
    if (IsGiven() && !value->is_boolean()) {
        Refuse("true or false");
    }
    return IsGiven() && value->get<bool>();
}

std::string Input::Text(int maxLength) const {
    if (!IsGiven()) {
        return {};
    }
    if (!value->is_string()) {
        Refuse("a text");
    }
    std::string text = value->get<std::string>();
    if (Strings::Length(text) > maxLength) {
        Refuse(fmt::format("at most {} characters long", maxLength));
    }
    return text;
}

std::string Input::NonEmptyText(int maxLength) const {
    std::string text = Text(maxLength);
    // An absent value arrives here as the empty text, so both are refused alike.
    if (text.empty()) {
        Refuse("given");
    }
    return text;
}

std::optional<Instant> Input::OptionalDate() const {
    // Text that is there but is no date is still refused, by Date.
    return Text().empty() ? std::nullopt : std::optional(Date());
}

Instant Input::Date() const {
    const std::optional<Instant> date = ParseDate(Text());
    if (!date) {
        Refuse("a date");
    }
    return *date;
}

void Input::Refuse(const std::string& expected) const {
    throw Refusal(Status::BadRequest, fmt::format("{} must be {}.", name, expected));
}

} // namespace backend
