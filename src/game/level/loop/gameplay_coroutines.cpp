/*
 * Keeps running routines in one list so that they can be stopped together.
 */
#include "game/level/loop/gameplay_coroutines.h"

#include "engine/core/fields.h"

Routine GameplayCoroutines::StartCoroutine(Routine routine) {
    // Finished routines are dropped only here, so the list may hold ended ones between starts.
    std::erase_if(activeCoroutines, [](const Routine& kept) { return !kept.IsRunning(); });
    activeCoroutines.push_back(routine);
    return routine;
}

void GameplayCoroutines::StopAll() {
    // The list is emptied before the first Stop, so a routine started meanwhile does not disturb
    // this loop.
    for (Routine& routine : std::exchange(activeCoroutines, {})) {
        routine.Stop();
    }
}

REGISTER_TYPE(GameplayCoroutines);
