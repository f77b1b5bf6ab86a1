/*
 * Gathers an authored padlock into the record from which the lock is built in play. ToData joins
 * the padlock's own type, zone and unit packs with the record of each ChainObject. An Itemlock
 * describes two more fields, but makes its record in the same way, without them.
 */
#include "game/level/content/authoring/editor_padlock.h"

#include "engine/render/sprite_renderer.h"
#include "engine/text/text.h"
#include "game/level/content/authoring/chain_object.h"
#include "game/level/content/authoring/editor_chain.h"
#include "game/level/content/zones/game_zone.h"

REGISTER_TYPE(LevelEditor::Padlock);
REGISTER_TYPE(LevelEditor::Itemlock);

namespace LevelEditor {

void PadlockImage::Describe(Fields& fields) {
    fields("levelUnitID", levelUnitID);
    fields("padlockSprite", padlockSprite);
}

void Padlock::Describe(Fields& fields) {
    fields("padlockType", padlockType);
    fields("gameZone", gameZone);
    fields("gameUnitPacks", gameUnitPacks);
    fields("defaultPadlockSprite", defaultPadlockSprite);
    fields("spriteRenderer", spriteRenderer);
    fields("valueText", valueText);
    fields("chains", chains);
    fields("chainObjects", chainObjects);
    fields("cachedPosition", cachedPosition);
}

PadlockData Padlock::ToData() const {
    std::vector<ChainObjectData> chainRecords;
    // Only chainObjects is walked; the chains list does not reach the record. Entries are used
    // unchecked, so none may be empty.
    for (const Ref<ChainObject>& chain : chainObjects) {
        chainRecords.push_back(chain->ToData());
    }
    return {padlockType, gameZone, gameUnitPacks, std::move(chainRecords), node};
}

void Itemlock::Describe(Fields& fields) {
    Padlock::Describe(fields);
    fields("targetUnitIcon", targetUnitIcon);
    fields("chainPoints", chainPoints);
}

} // namespace LevelEditor
