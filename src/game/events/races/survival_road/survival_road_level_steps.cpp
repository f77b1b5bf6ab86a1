/*
 * Registers, during static initialization, a step that runs after a level and offers the road's
 * full-screen panel, or null when the event does not exist or is not ready for that win or loss.
 */
#include "game/event_face/level_steps.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/races/survival_road/survival_road.h"
#include "game/events/races/survival_road/survival_road_full_screen_panel.h"

namespace InGameEvents {
namespace {

const bool added = LevelSteps::Add(LevelSteps::PanelAfterLevel{
    .rank = 0,
    .name = "SurvivalRoad",
    .panel = [](bool isWon) -> Ref<Panel> {
        const Ref<SurvivalRoad> road = InGameEventSystem::Instance()->GetInGameEvent<SurvivalRoad>();
        if (!road || !road->IsReadyToShowAfterLevel(isWon)) {
            return nullptr;
        }
        return road->SurvivalRoadFullScreenPanel();
    },
});

} // namespace
} // namespace InGameEvents
