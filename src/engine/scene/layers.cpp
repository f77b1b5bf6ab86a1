/*
 * Translates between layer names and their numbers, and reads and writes layer masks by name. The
 * table is loaded from the config document at the first lookup and kept from then on, so later
 * edits to the document have no effect on a running program.
 */
#include "engine/scene/layers.h"

#include "engine/assets/assets.h"

namespace {

const std::array<std::string, Layers::COUNT>& Names() {
    static const auto names = [] {
        std::array<std::string, Layers::COUNT> table;
        for (const Value& entry : Assets::Document("config/layers.yaml").Members()) {
            std::string& name = table[entry.AsInteger(0, Layers::COUNT - 1)];
            // A filled slot means that an earlier entry took the number, and one of the two names
            // would be lost.
            if (!name.empty()) {
                entry.Fail(fmt::format("{} has this number too", name));
            }
            name = entry.Key();
        }
        return table;
    }();
    return names;
}

} // namespace

int Layers::Index(std::string_view name) {
    const auto found = std::ranges::find(Names(), name);
    // Unnamed layers are empty strings in the table, so an empty name would otherwise match the
    // first of them.
    if (name.empty() || found == Names().end()) {
        throw std::invalid_argument(fmt::format("config/layers.yaml has no layer \"{}\"", name));
    }
    return static_cast<int>(found - Names().begin());
}

const std::string& Layers::Name(int index) {
    // Throws std::out_of_range for an index outside 0 to 31.
    return Names().at(index);
}

LayerMask LayerMask::Of(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (const std::string_view name : names) {
        // Layers 0 and 3 give 1 | 8 = 9.
        mask = mask | OfIndex(Layers::Index(name));
    }
    return mask;
}

void Codec<LayerMask>::Read(LayerMask& target, const Value& value, const Coding&) {
    if (value.IsText()) {
        target = value.AsText() == "all" ? LayerMask::All() : LayerMask::Of({value.AsText()});
        return;
    }
    target = {};
    for (const Value& name : value.Items()) {
        target = target | LayerMask::Of({name.AsText()});
    }
}

Value Codec<LayerMask>::Write(const LayerMask& source, const Coding&) {
    Value names = Value::List();
    for (int layer = 0; layer < Layers::COUNT; ++layer) {
        // A bit without a name has nothing to be written as, so a mask read from "all" comes out
        // as the list of the named layers.
        if (source.Contains(layer) && !Layers::Name(layer).empty()) {
            names.Add(Layers::Name(layer));
        }
    }
    return names;
}
