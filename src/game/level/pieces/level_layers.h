#pragma once

#include "engine/scene/layers.h"

/// Which physics layers each kind of query on the play field sees, from assets/config/level_masks.yaml.
struct LevelMasks {
    static const LevelMasks& Get();
    void Describe(Fields& fields);

    /// Every piece: the search for groups and neighbours.
    LayerMask unitsTargetLayer;
    /// What the cast of a booster meets: pieces, and the impervious chains that shelter them.
    LayerMask bombsTargetLayer;
    /// What a press or a power-up's aim can land on.
    LayerMask inputTargetLayer;
    /// What a game zone freezes.
    LayerMask gameZoneTargetLayer;
    /// Plain bubbles only: what a booster may be put in place of.
    LayerMask safeZoneLayer;
    /// What stands still in the field.
    LayerMask staticLayers;
    LayerMask chainLayer;
    LayerMask foregroundLayer;
    LayerMask imperviousLayer;
    LayerMask wallsLayer;
    /// The parts of the field that refuse taps. A press there lands on them, whatever lies below.
    LayerMask unclickableLayer;
};

/// The tags of nodes on the play field.
namespace LevelTags {

inline constexpr char ROCKET[] = "Rocket";
inline constexpr char BOMB[] = "Bomb";
inline constexpr char CHAIN[] = "Chain";
inline constexpr char IMPERVIOUS[] = "Impervious";
/// An overlay whose collider stands in for that of its parent piece.
inline constexpr char FROZEN[] = "Frozen";
inline constexpr char LINKED_UNIT_PIECE[] = "LinkedUnitPiece";
inline constexpr char GROUND[] = "Ground";
inline constexpr char PADLOCK[] = "Padlock";
inline constexpr char CREATED_BY_LEVEL_BUILDER[] = "CreatedByLevelBuilder";

} // namespace LevelTags
