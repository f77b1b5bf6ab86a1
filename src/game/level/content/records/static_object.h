#pragma once

#include "engine/scene/component.h"
#include "game/level/content/records/game_unit_pack.h"
#include "game/level/content/records/serialized_transform.h"

/// A unit that a level places, as opposed to those that its spawners drop.
struct StaticObjectData {
    void Describe(Fields& fields);

    /// Takes the unit from the pool, at its place.
    Ref<Unit> TakeUnit() const;
    /// Hands a placed unit what its kind needs: related templates, custom data or a size.
    void SetUpKind(const Ref<Unit>& unit) const;

    std::shared_ptr<GameUnit> detailedGameUnit;
    UnitState unitState{};
    Ref<Node> parentObject;
    /// Held in place.
    bool isKinematic = false;
    SerializedTransform2D serializedTransform2D;
    /// What a machine makes, or the colours of a unit that has several.
    std::vector<std::shared_ptr<GameUnit>> relatedDetailedGameUnits;
    std::string customData;
};

/// Holds the records of a level's placed units.
class StaticObjectGenerator : public Component {
public:
    void Describe(Fields& fields) override;

    std::vector<StaticObjectData> allStaticObjectDatas;
};
