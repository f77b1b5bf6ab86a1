/*
 * Translates between sorting layer names and ids, and keeps a per-run count that the setters raise
 * when a layer, an order or a group's override takes a new value. A reader of the draw order can
 * compare that count with an earlier one.
 */
#include "engine/render/sorting.h"

#include "engine/assets/assets.h"
#include "engine/assets/shorthand.h"
#include "engine/core/per_run.h"

REGISTER_TYPE(SortingGroup);

namespace {

PerRun<std::uint64_t> changes;

int PlaceOf(std::string_view name) {
    const std::vector<std::string>& names = SortingLayers::Names();
    const auto found = std::ranges::find(names, name);
    if (found == names.end()) {
        throw std::runtime_error(fmt::format("There is no sorting layer \"{}\"", name));
    }
    return static_cast<int>(found - names.begin());
}

} // namespace

int SortingLayers::IdOf(std::string_view name) {
    // With the layers Back, Default and Front, the ids are -1, 0 and 1.
    return PlaceOf(name) - PlaceOf("Default");
}

const std::string& SortingLayers::NameOf(int id) {
    // An id outside the list throws, as `at` checks the range.
    return Names().at(id + PlaceOf("Default"));
}

const std::vector<std::string>& SortingLayers::Names() {
    static const auto names = FromAsset<std::vector<std::string>>(Assets::Document("config/sorting_layers.yaml"));
    return names;
}

void Sortable::SetSortingLayerId(int id) {
    // An unset layer differs from 0, so choosing the default layer for the first time also counts
    // as a change.
    if (std::exchange(layer.id, id) != id) {
        NoteChange();
    }
}

void Sortable::SetSortingOrder(int value) {
    if (std::exchange(order, value) != value) {
        NoteChange();
    }
}

std::uint64_t Sortable::Changes() {
    return *changes;
}

void Sortable::NoteChange() {
    ++*changes;
}

void Sortable::Describe(Fields& fields) {
    fields("sortingLayer", layer);
    fields("sortingOrder", order);
}

void SortingGroup::SetOverrideSorting(bool overrides) {
    if (std::exchange(overrideSorting, overrides) != overrides) {
        NoteChange();
    }
}

void SortingGroup::Describe(Fields& fields) {
    Sortable::Describe(fields);
    fields("overrideSorting", overrideSorting);
}
