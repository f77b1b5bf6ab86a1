#pragma once

#include "engine/core/task.h"

class SceneLoad;

/// What start-up, scene changes and the menu all wait for.
namespace Readiness {

/// Whether the player has reached the season pass, which must then have its assets. Never while the live events are
/// switched off.
bool IsZudOrivUnlocked();
/// Over at once while the pass is locked; otherwise it has no time-out.
Task WaitForZudOriv();
/// Loads a scene and holds its activation. Never ends once an update is forced.
TaskOf<std::shared_ptr<SceneLoad>> PrepareScene(std::string scene);

} // namespace Readiness
