#include "backend/core/json.h"

#include <fmt/format.h>

#include <cstdint>
#include <cstring>

namespace backend {
namespace {

constexpr int NO_INDENTATION = -1;

std::string LibraryText(const Json& json) {
    return json.dump(NO_INDENTATION, ' ', false, Json::error_handler_t::replace);
}

constexpr std::uint64_t EACH_BYTE = 0x0101010101010101;
constexpr std::uint64_t HIGH_BITS = 0x8080808080808080;

bool IsPlain(unsigned char byte) {
    return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\';
}

/// Whether any of eight bytes is not plain: a control byte, a quote, a backslash, or one past ASCII.
bool AnyNotPlain(std::uint64_t bytes) {
    const auto anyZero = [](std::uint64_t word) { return (word - EACH_BYTE) & ~word & HIGH_BITS; };
    return (((bytes - EACH_BYTE * 0x20) & ~bytes) | anyZero(bytes ^ (EACH_BYTE * '"')) |
            anyZero(bytes ^ (EACH_BYTE * '\\')) | bytes) &
           HIGH_BITS;
}

/// Writes a string as the library would. A player's records are large texts, nearly always plain ASCII, and the library
/// looks at them a byte at a time while it checks their UTF-8; here runs of plain bytes are copied whole, eight looked
/// at together, and a text with any byte past ASCII is left to the library, which decides how bad UTF-8 is replaced.
void WriteString(const std::string& text, std::string& out) {
    const size_t mark = out.size();
    out.reserve(mark + text.size() + 2);
    out += '"';
    size_t start = 0;
    size_t at = 0;
    while (at < text.size()) {
        if (std::uint64_t bytes = 0; at + sizeof bytes <= text.size()) {
            std::memcpy(&bytes, text.data() + at, sizeof bytes);
            if (!AnyNotPlain(bytes)) {
                at += sizeof bytes;
                continue;
            }
        }
        const auto byte = static_cast<unsigned char>(text[at]);
        if (IsPlain(byte)) {
            ++at;
            continue;
        }
        if (byte >= 0x80) {
            out.resize(mark);
            out += LibraryText(Json(text));
            return;
        }
        out.append(text, start, at - start);
        start = ++at;
        switch (byte) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += fmt::format("\\u{:04x}", byte);
            break;
        }
    }
    out.append(text, start, text.size() - start);
    out += '"';
}

void Write(const Json& json, std::string& out) {
    switch (json.type()) {
    case Json::value_t::object: {
        out += '{';
        bool first = true;
        for (const auto& [key, value] : json.items()) {
            if (!first) {
                out += ',';
            }
            first = false;
            WriteString(key, out);
            out += ':';
            Write(value, out);
        }
        out += '}';
        break;
    }
    case Json::value_t::array: {
        out += '[';
        bool first = true;
        for (const Json& value : json) {
            if (!first) {
                out += ',';
            }
            first = false;
            Write(value, out);
        }
        out += ']';
        break;
    }
    case Json::value_t::string:
        WriteString(json.get_ref<const std::string&>(), out);
        break;
    default:
        out += LibraryText(json);
        break;
    }
}

} // namespace

std::string ToText(const Json& json) {
    std::string out;
    Write(json, out);
    return out;
}

} // namespace backend
