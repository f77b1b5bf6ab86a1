/*
 * Picks the look of a list row from three lists of templates, each searched for the first entry
 * whose key matches. Where none matches, the first entry of the list stands in, so the getters
 * have an answer as long as no list is empty.
 */
#include "game/menu/ui/layout_item_catalog.h"

#include <algorithm>

REGISTER_TYPE(Menu::UI::LayoutItemCatalog);

namespace Menu::UI {

namespace {

// Dereferenced at start-up, so the text must remain one that `Color::Parse` accepts.
const Color PASS_HOLDER_COLOR = *Color::Parse("#FFDE69FF");

// The member pointer names the key to compare, so one search serves all three lists. The result
// refers into the vector and lasts only until that vector changes.
template <class Template, class Value>
const Template& FirstWith(const std::vector<Template>& templates, Value Template::* field, Value value) {
    const auto found = std::ranges::find(templates, value, field);
    return found == templates.end() ? templates.front() : *found;
}

} // namespace

void LayoutItemCatalog::RankTemplate::Describe(Fields& fields) {
    fields("rank", rank);
    fields("outlineColor", outlineColor);
    fields("color", color);
    fields("backgroundImage", backgroundImage);
}

void LayoutItemCatalog::ItemTemplate::Describe(Fields& fields) {
    fields("currentUser", currentUser);
    fields("mainTextColor", mainTextColor);
    fields("backgroundImage", backgroundImage);
    fields("innerTextBackgroundImage", innerTextBackgroundImage);
    fields("innerTextColor", innerTextColor);
    fields("outlineColor", outlineColor);
}

void LayoutItemCatalog::ZudOrivTemplate::Describe(Fields& fields) {
    fields("hasZudOriv", hasZudOriv);
    fields("mainTextOutlineColor", mainTextOutlineColor);
    fields("mainTextCharacterSpacing", mainTextCharacterSpacing);
}

void LayoutItemCatalog::Describe(Fields& fields) {
    fields.Required("rankTemplates", rankTemplates);
    fields.Required("itemTemplates", itemTemplates);
    fields.Required("zudOrivTemplates", zudOrivTemplates);
}

Color LayoutItemCatalog::GetMainTextColor(bool currentUser, bool hasZudOriv) const {
    return hasZudOriv ? PASS_HOLDER_COLOR : ItemOf(currentUser).mainTextColor;
}

const LayoutItemCatalog::RankTemplate& LayoutItemCatalog::RankOf(int rank) const {
    // With templates for places 1 to 4, rank 0 becomes 1 and rank 57 becomes 4, so all places
    // beyond the last share its look. The upper bound is the number of templates, which fits
    // places numbered from 1 without gaps. The list must not be empty, as `std::clamp` needs an
    // upper bound no lower than 1.
    const int clamped = std::clamp(rank, 1, static_cast<int>(rankTemplates.size()));
    return FirstWith(rankTemplates, &RankTemplate::rank, clamped);
}

const LayoutItemCatalog::ItemTemplate& LayoutItemCatalog::ItemOf(bool currentUser) const {
    return FirstWith(itemTemplates, &ItemTemplate::currentUser, currentUser);
}

const LayoutItemCatalog::ZudOrivTemplate& LayoutItemCatalog::ZudOrivOf(bool hasZudOriv) const {
    return FirstWith(zudOrivTemplates, &ZudOrivTemplate::hasZudOriv, hasZudOriv);
}

} // namespace Menu::UI
