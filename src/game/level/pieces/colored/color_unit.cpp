/*
 * Copies a template's colour into a piece and, if asked, its picture.
 */
#include "game/level/pieces/colored/color_unit.h"

void ColorUnit::SetType(const std::shared_ptr<GameUnit>& gameUnit, bool changeSprite) {
    if (changeSprite) {
        gameUnit->SetSprites(unitMainSpriteRenderer);
    }
    unitColor = gameUnit->unitColor;
}
