#pragma once

#include "engine/animation/tween.h"

class Text;

/// The small effects that screens repeat. For opacity, renderers and canvas groups have `SetAlpha` and a colour has
/// `WithAlpha`; `Text::SetText` ignores an unchanged text, and `Text::SetUnderlayColor` needs no material.
namespace Extensions {

/// The pop-in of panels, on unscaled time.
void DOHitScale(const AnyNode& target, Action onComplete = {});
/// Grows a node from nothing, with a wobble.
void DOJellyScale(const AnyNode& target, Action onComplete = {});
/// A short swell, with a burst of particles on the node or at a world position.
Task Punch(const AnyNode& target, bool withParticle = false, int particleIndex = 0,
           CancellationToken cancellation = {});
Task Punch(const AnyNode& target, Vec2 particlePosition, CancellationToken cancellation = {});

/// Reveals the letters one after another, each swelling to `value` and back.
void DOScaleChar(Ref<Text> label, float value, float duration, float delay, float maxDelayBtwChars,
                 Action callback = {}, float callbackDelay = 0);
/// Types a text out, at so many letters a second.
Tween DOTextBySpeed(Ref<Text> label, std::string_view value, float speed);

/// Without a delay the callback runs at once and the tween is empty. A delayed call dies with its owner, if it has one.
Tween DOControlledDelayedCall(float delay, Action callback, bool ignoreTimeScale = false,
                              const Ref<Object>& owner = nullptr);

} // namespace Extensions
