/*
 * Turns catalog entries that stand for several pieces into one entry for each. The entries go
 * through two passes, first for colours and then for lives, and each pass copies an entry once per
 * choice and fills the placeholder in its texts. An entry with two colours and three lives thus
 * comes out as six, with the three lives of the first colour in front.
 */
#include "game/level/pieces/catalogs/variants.h"

#include "engine/core/strings.h"

namespace {

const std::vector<std::string> ALL_COLORS{"blue", "green", "purple", "pink", "red", "orange", "yellow"};

// Rebuilds the value recursively and passes its place on to what it rebuilds. Only texts are
// filled in: the keys of a map stay as they are.
Value Substitute(const Value& value, const std::string& placeholder, const std::string& text) {
    if (value.IsText() && value.AsText().find(placeholder) != std::string::npos) {
        return Value::Scalar(Strings::Replace(value.AsText(), placeholder, text)).PlacedAt(value);
    }
    if (value.IsList()) {
        Value list = Value::List().PlacedAt(value);
        for (const Value& item : value.Items()) {
            list.Add(Substitute(item, placeholder, text));
        }
        return list;
    }
    if (value.IsMap()) {
        Value map = Value::Map().PlacedAt(value);
        for (const Value& member : value.Members()) {
            map.Add(member.Key(), Substitute(member, placeholder, text));
        }
        return map;
    }
    return value;
}

// An empty list gives no choices, and its entry then drops out of the result.
std::vector<std::string> ChoicesOf(const Value& list) {
    if (list.IsText() && list.AsText() == "all") {
        return ALL_COLORS;
    }
    std::vector<std::string> choices;
    for (const Value& item : list.Items()) {
        choices.push_back(item.AsText());
    }
    return choices;
}

std::vector<Value> Expand(const std::vector<Value>& entries, std::string_view key, const std::string& placeholder) {
    std::vector<Value> expanded;
    for (const Value& entry : entries) {
        const Value* choices = entry.Find(key);
        if (!choices) {
            expanded.push_back(entry);
            continue;
        }
        Value pattern = entry;
        pattern.Remove(key);
        for (const std::string& choice : ChoicesOf(*choices)) {
            expanded.push_back(Substitute(pattern, placeholder, choice));
        }
    }
    return expanded;
}

} // namespace

std::vector<Value> ExpandVariants(const std::vector<Value>& entries) {
    return Expand(Expand(entries, "colors", "$color"), "lives", "$lives");
}
