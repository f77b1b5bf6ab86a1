/*
 * Applies a style to a hive by changing its main sprite and its collider's size together, so that
 * the two stay matched.
 */
#include "game/level/pieces/visuals/hive_styler.h"

#include "engine/physics/colliders.h"
#include "game/level/pieces/unit.h"

REGISTER_TYPE(HiveStyler);

void HiveStyleInfo::Describe(Fields& fields) {
    UnitStyleInfo::Describe(fields);
    fields.Required("sprite", sprite);
    fields.Required("colliderSize", colliderSize);
}

void HiveStyler::SetStyle(const Ref<Unit>& unit, UnitStyle style) {
    const HiveStyleInfo& info = InfoOf(style);
    unit->unitMainSpriteRenderer->SetSprite(info.sprite);
    // The unit's collider has to be a capsule.
    unit->GetCollider().As<CapsuleCollider>()->SetSize(info.colliderSize);
}
