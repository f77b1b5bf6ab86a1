/*
 * Turns JSON text into a tree of values and back. Reading feeds the events of nlohmann's SAX
 * parser straight to a ValueBuilder, so no nlohmann document is built in between, and a syntax
 * error leaves as a JsonError. Writing walks the tree recursively and appends to one string.
 */
#include "engine/core/json.h"

#include "engine/core/value_builder.h"

#include <nlohmann/json.hpp>

namespace {

class JsonHandler : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit JsonHandler(std::string_view fileName) : fileName(fileName) {}

    bool null() override { return Put({}); }
    bool boolean(bool flag) override { return Put(flag); }
    bool number_integer(std::int64_t number) override { return Put(number); }
    // Handed over as decimal text, since the upper half of the unsigned range does not fit
    // std::int64_t.
    bool number_unsigned(std::uint64_t number) override { return Put(Value::Scalar(std::to_string(number))); }
    // Hands over the source's spelling instead of the parsed double, which could lose digits.
    bool number_float(double, const std::string& text) override { return Put(Value::Scalar(text)); }
    bool string(std::string& text) override { return Put(std::move(text)); }
    bool key(std::string& text) override { return Put(std::move(text)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(Value::Map()); }
    bool end_object() override { return Put(builder.Close()); }
    bool start_array(std::size_t) override { return Open(Value::List()); }
    bool end_array() override { return Put(builder.Close()); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) override {
        constexpr std::size_t LONGEST_MESSAGE = 200;
        const std::string message = error.what();
        // The library's message starts with an identifier in brackets, and the cut after the first
        // space drops it. Without a space, npos + 1 wraps to 0 and the message keeps its start.
        throw JsonError(std::string(fileName), message.substr(message.find(' ') + 1, LONGEST_MESSAGE));
    }

    ValueBuilder builder;

private:
    bool Put(Value value) {
        value.SetPlace(fileName, 0);
        builder.Put(std::move(value));
        return true;
    }

    bool Open(Value container) {
        container.SetPlace(fileName, 0);
        builder.Open(std::move(container));
        return true;
    }

    std::string_view fileName;
};

std::string Quoted(const std::string& text) {
    // Leaves non-ASCII characters unescaped. Invalid UTF-8 becomes the replacement character,
    // where the default handler would throw.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

/// YAML allows spellings such as ".5" and "007".
std::string SpellNumber(const Value& number) {
    // Spellings that JSON accepts stay untouched; others go through double, so ".5" becomes 0.5
    // and "007" becomes 7.
    return nlohmann::json::accept(number.AsText()) ? number.AsText() : fmt::format("{}", number.AsDouble());
}

void PrintTo(std::string& text, const Value& value) {
    if (value.IsList() || value.IsMap()) {
        text += value.IsList() ? '[' : '{';
        const char* separator = "";
        for (const Value& child : value.IsList() ? value.Items() : value.Members()) {
            // Yields nothing the first time and a comma from then on, so a list of 1 and 2 prints
            // as [1,2].
            text += std::exchange(separator, ",");
            if (value.IsMap()) {
                text += Quoted(child.Key()) + ':';
            }
            PrintTo(text, child);
        }
        text += value.IsList() ? ']' : '}';
    } else if (value.IsText()) {
        text += Quoted(value.AsText());
    } else if (value.IsNumber()) {
        text += SpellNumber(value);
    } else {
        text += value.IsBool() ? value.AsText() : "null";
    }
}

} // namespace

Value Json::Parse(std::string_view text, std::string_view fileName) {
    JsonHandler handler(fileName);
    // The returned flag can be ignored: parse_error throws, and the callbacks that JSON text
    // reaches return true.
    nlohmann::json::sax_parse(text.begin(), text.end(), &handler);
    return handler.builder.TakeResult();
}

std::optional<Value> Json::TryParse(std::string_view text) {
    try {
        return Parse(text);
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

std::string Json::Print(const Value& value) {
    std::string text;
    PrintTo(text, value);
    return text;
}
