#pragma once

#include "engine/scene/node.h"

namespace TweenFunctions {

/// The rattle of something that is still locked. It ends upright and at `originalScale`.
void PlayLockAnimation(const AnyNode& lockTransform, Vec2 originalScale = Vec2(1));
/// Turns the icon by `speedMultiplier` degrees every `duration` seconds, until its tweens are killed.
void PlayLoadingAnimation(const AnyNode& loadingIcon, float speedMultiplier = -200, float duration = 1);

} // namespace TweenFunctions
