/*
 * Fills the continue panel's page with the album's token icon and a sentence in which the name of
 * the next missing picture replaces the star.
 */
#include "game/events/duel_collection/first_try_collection/first_try_collection_custom_field.h"

#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/events/duel_collection/first_try_collection/first_try_collection.h"
#include "game/foundation/extensions/texts.h"

REGISTER_TYPE(FirstTryCollectionCustomField);

using namespace InGameEvents;

Ref<FirstTryCollection> FirstTryCollectionCustomField::FirstTryCollection() {
    return InGameEvent().As<::InGameEvents::FirstTryCollection>();
}

void FirstTryCollectionCustomField::Describe(Fields& fields) {
    InGameEventCustomField::Describe(fields);
    fields.Required("descriptionText", descriptionText);
    fields.Required("collectedObjectIcon", collectedObjectIcon);
}

void FirstTryCollectionCustomField::Initialize() {
    ContinuePanelCustomField::Initialize();
    const Ref<::InGameEvents::FirstTryCollection> album = FirstTryCollection();
    // With no album, or with a present stage that is already full, there is no next picture, and
    // the icon and the text stay as they were.
    if (const auto* item = album ? album->GetNextMissingItem() : nullptr) {
        collectedObjectIcon->SetSprite(album->TokenIcon());
        descriptionText->SetText(
            Extensions::ReplaceFirst(Phrases::Get("InGameEvents/FirstTryCollection/IfYouLeave"), "*", item->name));
    }
}
