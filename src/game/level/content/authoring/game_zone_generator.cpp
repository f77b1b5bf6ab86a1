/*
 * Spawns zones under one shared node and keeps their list sorted by height.
 */
#include "game/level/content/authoring/game_zone_generator.h"

#include "engine/assets/prefab.h"

REGISTER_TYPE(LevelEditor::GameZoneGenerator);

namespace LevelEditor {

Ref<GameZone> GameZoneGenerator::SpawnGameZone() {
    // The parent node must be known before the zone is instantiated under it.
    CheckMainObjects();
    const Ref<GameZone> zone = Instantiate<GameZone>("level/zone", allGameZones);
    gameZones.push_back(zone);
    SetGameZonePositions();
    return zone;
}

void GameZoneGenerator::SetGameZonePositions() {
    // Goes first, because the sort reads the node of each entry. Heights 5, -2 and 1 end as -2, 1
    // and 5.
    std::erase(gameZones, nullptr);
    std::ranges::stable_sort(gameZones, {}, [](const Ref<GameZone>& zone) { return zone->node->Position().y; });
}

void GameZoneGenerator::CheckMainObjects() {
    constexpr char NAME[] = "Game Zones";
    allGameZones = node->Root()->Find(NAME);
    if (!allGameZones) {
        allGameZones = Node::Create(NAME, node);
        allGameZones->SetPosition({0, 0});
        allGameZones->SetAsFirstSibling();
    }
}

} // namespace LevelEditor
