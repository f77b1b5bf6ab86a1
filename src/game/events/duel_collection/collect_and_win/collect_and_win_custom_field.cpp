/*
 * Describes the parts of a collect-and-win page under named fields and hands out the bound event
 * as its concrete type.
 */
#include "game/events/duel_collection/collect_and_win/collect_and_win_custom_field.h"

#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/events/duel_collection/collect_and_win/collect_and_win.h"

REGISTER_TYPE(CollectAndWinCustomField);

using namespace InGameEvents;

void CollectAndWinCustomField::GiftGraphics::Describe(Fields& fields) {
    fields("isPacked", isPacked);
    fields("sprite", sprite);
    fields("amountText", amountText);
    fields("count", count);
}

Ref<CollectAndWin> CollectAndWinCustomField::CollectAndWin() {
    // The qualified name is needed: inside this class, plain CollectAndWin finds the method itself
    // and not the event class.
    return InGameEvent().As<::InGameEvents::CollectAndWin>();
}

void CollectAndWinCustomField::Describe(Fields& fields) {
    InGameEventCustomField::Describe(fields);
    fields.Required("giftImage", giftImage);
    fields.Required("chestImage", chestImage);
    fields.Required("collectedObjectImage", collectedObjectImage);
    fields.Required("countText", countText);
    fields.Required("progressRateText", progressRateText);
    fields("giftGraphics", giftGraphics);
}
