#include "engine/render/sorting.h"

#include "engine/assets/assets.h"
#include "engine/assets/shorthand.h"

REGISTER_TYPE(SortingGroup);

namespace {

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
    return PlaceOf(name) - PlaceOf("Default");
}

const std::string& SortingLayers::NameOf(int id) {
    return Names().at(id + PlaceOf("Default"));
}

const std::vector<std::string>& SortingLayers::Names() {
    static const auto names = FromAsset<std::vector<std::string>>(Assets::Document("config/sorting_layers.yaml"));
    return names;
}

void Sortable::Describe(Fields& fields) {
    fields("sortingLayer", layer);
    fields("sortingOrder", order);
}

void SortingGroup::Describe(Fields& fields) {
    Sortable::Describe(fields);
    fields("overrideSorting", overrideSorting);
}
