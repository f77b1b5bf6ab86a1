/*
 * Ties the watery game mode to its event: callbacks for a level's activation, opening and win look
 * the event up, report to the event logger and, on a win, raise the score. They are added in the
 * initializer of a namespace-scope constant, so no other code here has to call for it. Without an
 * event they do nothing.
 */
#include "game/event_face/level_steps.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/offer_path_team/watery_levels/watery_levels.h"
#include "game/services/analytics/event_logger.h"

namespace InGameEvents {
namespace {

/// The reports' name of the event's levels.
constexpr char WATERY_EVENT_NAME[] = "WaterLevels";

Ref<WateryLevels> Find() {
    return InGameEventSystem::Instance()->GetInGameEvent<WateryLevels>();
}

const bool added = LevelSteps::Add(LevelSteps::ModeLevels{
    .mode = GameMode::Watery,
    .onActivated =
        [] {
            if (const auto event = Find()) {
                event->InteractWithInGameEvent();
                EventLogger::LogInGameEventPlay(InGameEventType::WateryLevels, event->StartDateString(),
                                                event->startDateTime);
            }
        },
    .onOpened =
        [] {
            if (const auto event = Find()) {
                EventLogger::LogEventLevelStarted(WATERY_EVENT_NAME, event->GetEventIndex(), event->levelIndex + 1);
            }
        },
    .onWon =
        [](int usedMoves) {
            if (const auto event = Find()) {
                // Logged before the score is raised, because IncreaseEventScore changes
                // levelIndex: the first win is reported as level 1, not 2.
                EventLogger::LogEventLevelCompleted(WATERY_EVENT_NAME, event->GetEventIndex(), event->levelIndex + 1,
                                                    usedMoves);
                event->IncreaseEventScore(1);
            }
        },
});

} // namespace
} // namespace InGameEvents
