/*
 * Holds the codecs of the basic types and the shared helpers for enums, lists and map keys. Vec2
 * and Color accept several spellings but are written in one, as a map of their fields, while a
 * Rect is a plain list of four numbers. Errors are raised through the value being read, so that
 * they carry its place.
 */
#include "engine/core/codecs.h"

#include "engine/assets/palette.h"
#include "engine/core/fields.h"
#include "engine/core/strings.h"

namespace {

// The same description serves reading and writing, so the two cannot drift apart.
void DescribeVector(void* record, Fields& fields) {
    Vec2& vector = *static_cast<Vec2*>(record);
    fields("x", vector.x);
    fields("y", vector.y);
}

void DescribeColor(void* record, Fields& fields) {
    Color& color = *static_cast<Color*>(record);
    fields("r", color.r);
    fields("g", color.g);
    fields("b", color.b);
    fields("a", color.a);
}

int ReadEnumerator(const EnumTable& table, const Value& name) {
    // A number is taken as it is, without a look at the table.
    if (name.IsNumber()) {
        return name.AsInt();
    }
    const std::optional<int> number = table.ValueOf(name.AsText());
    if (!number) {
        // The message lists every valid name, to help whoever wrote the text.
        std::vector<std::string> names;
        std::ranges::transform(table.Entries(), std::back_inserter(names), &EnumTable::Entry::name);
        name.FailExpecting(fmt::format("a {} ({})", table.TypeName(), Strings::Join(names, ", ")));
    }
    return *number;
}

} // namespace

std::int64_t CodecDetail::ReadEnum(const EnumTable& table, const Value& value) {
    if (!value.IsText()) {
        return value.AsInt();
    }
    // Names joined by | are combined bit by bit: two that stand for 1 and 4 give 5. Spaces around
    // a name do not matter, and a single name is simply a list of one.
    int flags = 0;
    for (const std::string& name : Strings::Split(value.AsText(), '|')) {
        // The part is a new value with no place of its own, so it borrows that of the whole text
        // for its errors.
        flags |= ReadEnumerator(table, Value::Scalar(Strings::Trim(name)).PlacedAt(value));
    }
    return flags;
}

Value CodecDetail::WriteEnum(const EnumTable& table, int number, const Coding& coding) {
    // The reader takes both forms, so a change of namesEnums does not make earlier output
    // unreadable.
    return coding.namesEnums ? Value::Scalar(table.NameOf(number)) : Value(number);
}

void CodecDetail::ExpectItems(const Value& list, std::size_t count) {
    // An exact match: extra items fail just as missing ones do.
    if (list.Items().size() != count) {
        list.Fail(fmt::format("expected {} items, found {}", count, list.Size()));
    }
}

Value CodecDetail::KeyOf(const Value& member) {
    // Makes the key a value, so that the key type's own codec can read it and report errors at the
    // member.
    return Value::Scalar(member.Key()).PlacedAt(member);
}

void Codec<bool>::Read(bool& target, const Value& value, const Coding&) {
    target = value.AsBool();
}

Value Codec<bool>::Write(const bool& source, const Coding&) {
    return source;
}

void Codec<float>::Read(float& target, const Value& value, const Coding&) {
    target = value.AsFloat();
}

Value Codec<float>::Write(const float& source, const Coding&) {
    return source;
}

void Codec<double>::Read(double& target, const Value& value, const Coding&) {
    target = value.AsDouble();
}

Value Codec<double>::Write(const double& source, const Coding&) {
    return source;
}

void Codec<std::string>::Read(std::string& target, const Value& value, const Coding&) {
    // Null reads as an empty text instead of failing.
    target = value.IsNull() ? "" : value.AsText();
}

Value Codec<std::string>::Write(const std::string& source, const Coding&) {
    return source;
}

void Codec<Value>::Read(Value& target, const Value& value, const Coding&) {
    target = value;
}

Value Codec<Value>::Write(const Value& source, const Coding&) {
    return source;
}

void Codec<Vec2>::Read(Vec2& target, const Value& value, const Coding& coding) {
    if (value.IsMap()) {
        // Level files carry a z, which the rules of JSON pass over.
        CodecDetail::ReadRecord(&target, DescribeVector, value, coding);
    } else if (value.IsList()) {
        // Must come before the indexing below, which does not check the length itself.
        CodecDetail::ExpectItems(value, 2);
        target = {value.Items()[0].AsFloat(), value.Items()[1].AsFloat()};
    } else {
        // A lone number goes to the constructor of Vec2 that takes one.
        target = Vec2(value.AsFloat());
    }
}

Value Codec<Vec2>::Write(const Vec2& source, const Coding& coding) {
    return CodecDetail::WriteRecord(&source, DescribeVector, coding);
}

void Codec<Color>::Read(Color& target, const Value& value, const Coding& coding) {
    if (value.IsMap()) {
        CodecDetail::ReadRecord(&target, DescribeColor, value, coding);
        return;
    }
    const std::string_view text = value.IsText() ? std::string_view(value.AsText()) : "";
    // An alpha may follow the colour: "#ff0000 0.5" is looked up as "#ff0000" and then gets an
    // alpha of 0.5. Without a space, space is npos and the whole text is the name.
    const std::size_t space = text.find(' ');
    const std::optional<Color> color = Palette::Find(text.substr(0, space));
    if (!color) {
        value.FailExpecting("a name of the palette, or \"#rrggbb\" in quotes");
    }
    // Carries the palette's own alpha, which stays unless the text gives another.
    target = *color;
    if (space != text.npos) {
        // Going through a Value gives a bad number the usual error, at the place of the colour.
        target.a = Value(std::string(text.substr(space + 1))).PlacedAt(value).AsFloat();
    }
}

Value Codec<Color>::Write(const Color& source, const Coding&) {
    // Every channel is written, as an absent one would read back as 1.
    return CodecDetail::WriteRecord(&source, DescribeColor, {});
}

void Codec<Rect>::Read(Rect& target, const Value& value, const Coding& coding) {
    std::array<float, 4> edges{};
    // Reads into a local, so the target is untouched if one of the four numbers is bad.
    ReadValue(edges, value, coding);
    // The order is left and lower bounds first, then the upper ones: [1, 2, 5, 8] gives min (1, 2)
    // and max (5, 8).
    target = {{edges[0], edges[1]}, {edges[2], edges[3]}};
}

Value Codec<Rect>::Write(const Rect& source, const Coding& coding) {
    // Must keep the order that Read expects.
    return WriteValue(std::array{source.min.x, source.min.y, source.max.x, source.max.y}, coding);
}
