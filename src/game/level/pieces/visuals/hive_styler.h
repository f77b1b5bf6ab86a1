#pragma once

#include "engine/render/sprite.h"
#include "game/level/pieces/catalogs/unit_styler.h"

struct HiveStyleInfo : UnitStyleInfo {
    void Describe(Fields& fields);

    Sprite sprite;
    Vec2 colliderSize{1};
};

/// Gives a hive the picture and the capsule of its style.
class HiveStyler : public UnitStyler<HiveStyleInfo> {
public:
    void SetStyle(const Ref<Unit>& unit, UnitStyle style) override;
};
