/*
 * Chooses between a template's text and a fallback phrase for one label, and switches the related
 * node along with the data.
 */
#include "game/ui/text/localized_text.h"

#include "engine/assets/phrases.h"
#include "engine/core/fields.h"
#include "engine/text/text.h"
#include "game/ui/text/localized_text_data.h"

void LocalizedText::Describe(Fields& fields) {
    fields("key", key);
    fields.Required("fallbackKey", fallbackKey);
    fields.Required("text", text);
    fields("relatedGameObject", relatedGameObject);
}

void LocalizedText::SetText(const LocalizedTextData* localizedTextData) const {
    if (relatedGameObject) {
        relatedGameObject->SetActive(localizedTextData != nullptr);
        if (!localizedTextData) {
            return;
        }
    }
    // Missing data, which gets this far only without a related node, becomes an empty string and
    // so takes the same way to the fallback.
    const std::string value = localizedTextData ? localizedTextData->TryToGetValue() : "";
    text->SetText(value.empty() ? Phrases::Get(fallbackKey) : value);
}
