#pragma once

#include "game/level/content/zones/game_zone.h"

namespace LevelEditor {

/// Adds zones to a level while it is authored.
class GameZoneGenerator : public Component {
public:
    Ref<GameZone> SpawnGameZone();
    /// Forgets destroyed zones, and orders the rest from the lowest up.
    void SetGameZonePositions();
    /// Finds or makes the node that holds the zones.
    void CheckMainObjects();

    std::vector<Ref<GameZone>> gameZones;

private:
    Ref<Node> allGameZones;
};

} // namespace LevelEditor
