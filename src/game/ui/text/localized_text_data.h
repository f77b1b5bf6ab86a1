#pragma once

#include "engine/core/fields.h"
#include "engine/core/named_enum.h"

NAMED_ENUM(LocalizationLanguage, English, Turkish, Chinese, Spanish, German, Korean, French, Russian, Japanese, Italian,
           Portuguese, Arabic);

struct LocalizedTextPhrase {
    void Describe(Fields& fields);

    LocalizationLanguage localizationLanguage = LocalizationLanguage::English;
    /// A backslash and an "n" stand for a line break.
    std::string value;
};

/// A text of a downloaded template, in several languages.
class LocalizedTextData {
public:
    void Describe(Fields& fields);

    /// In English, the language of the game's own phrases; empty when it has no such text.
    std::string TryToGetValue() const;

    std::string key;
    std::vector<LocalizedTextPhrase> phrases;
};
