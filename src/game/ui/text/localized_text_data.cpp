/*
 * Reads a template's text with its translations, and looks up the English one with its line breaks
 * made real.
 */
#include "game/ui/text/localized_text_data.h"

#include "engine/core/strings.h"

void LocalizedTextPhrase::Describe(Fields& fields) {
    fields("localizationLanguage", localizationLanguage);
    fields("value", value);
}

void LocalizedTextData::Describe(Fields& fields) {
    fields("key", key);
    fields("phrases", phrases);
}

std::string LocalizedTextData::TryToGetValue() const {
    // Takes the first English entry if there are several, and ignores the other languages.
    const auto phrase =
        std::ranges::find(phrases, LocalizationLanguage::English, &LocalizedTextPhrase::localizationLanguage);
    return phrase != phrases.end() ? Strings::Replace(phrase->value, "\\n", "\n") : "";
}
