/*
 * Adds two steps to the level flow, both due only while a duel runs in an active event and server
 * time is known: the versus intro at the opening and the strip on the success panel. Registration
 * happens during static initialisation, so the steps look the event up when they are called and
 * hold no reference to it.
 */
#include "game/event_face/level_steps.h"
#include "game/events/duel_collection/zorph_duel/zorph_duel.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/level_ui/server_time.h"

namespace InGameEvents {
namespace {

/// Raises the success panel's body above the bar.
constexpr float BAR_LIFT = 50;

Ref<ZorphDuel> Find() {
    return InGameEventSystem::Instance()->GetInGameEvent<ZorphDuel>();
}

bool IsDueling() {
    const Ref<ZorphDuel> duel = Find();
    return duel && duel->eventState == InGameEventState::Active && duel->duelState == DuelState::Active;
}

const bool openingAdded = LevelSteps::Add(LevelSteps::LevelOpening{
    .rank = 0,
    .name = "ZorphDuelAnimationCommand",
    .isDue = [] { return IsDueling() && IsServerTimeKnown(); },
    .play = [] { return Find()->PlayLabelAnimation(); },
});

const bool barAdded = LevelSteps::Add(LevelSteps::SuccessBar{
    .rank = 0,
    .lift = BAR_LIFT,
    .isDue = [] { return IsDueling() && IsServerTimeKnown(); },
    .show = [](const Ref<Node>& canvas) { Find()->ShowBar(canvas); },
    .hide =
        [] {
            // Hiding may be asked for when the event system is already gone, so that is tested
            // before the lookup.
            if (const Ref<ZorphDuel> duel = InGameEventSystem::Instance() ? Find() : nullptr) {
                duel->SetBarState(false);
            }
        },
});

} // namespace
} // namespace InGameEvents
