/*
 * Looks guides up by id and hands out only those whose name and description both have text in the
 * phrases, so a panel does not open without words.
 */
#include "game/level_ui/guides/guide_catalog.h"

#include "engine/assets/phrases.h"

REGISTER_TYPE(Guide);
REGISTER_TYPE(GuideCatalog);

namespace {

// Checks first, so a missing key gives an empty text that TryToGetGuide can recognise.
std::string PhraseOrNothing(const std::string& key) {
    return Phrases::Has(key) ? Phrases::Get(key) : "";
}

// Text made of spaces alone counts as blank too.
bool IsBlank(std::string_view text) {
    return Strings::Trim(text).empty();
}

} // namespace

void Guide::Describe(Fields& fields) {
    fields.Required("id", id);
    fields("priority", priority);
    fields.Required("guideText", guideText);
    fields.Required("guideDescriptionText", guideDescriptionText);
    fields.Required("guideSprite", guideSprite);
}

std::string Guide::GetLocalizedName() const {
    return PhraseOrNothing(guideText);
}

std::string Guide::GetLocalizedDescription() const {
    return PhraseOrNothing(guideDescriptionText);
}

void GuideCatalog::Describe(Fields& fields) {
    fields("guides", guides);
}

std::shared_ptr<Guide> GuideCatalog::Find(std::string_view id) const {
    // Goes through the list in order, so the first of two equal ids wins. Each entry is
    // dereferenced, so the list must not contain null.
    const auto found = std::ranges::find(guides, id, &Guide::id);
    return found == guides.end() ? nullptr : *found;
}

std::shared_ptr<Guide> GuideCatalog::TryToGetGuide(std::string_view id) const {
    const std::shared_ptr<Guide> guide = Find(id);
    return guide && !IsBlank(guide->GetLocalizedName()) && !IsBlank(guide->GetLocalizedDescription()) ? guide : nullptr;
}
