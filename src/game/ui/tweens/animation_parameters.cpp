/*
 * Registers the types of the shared tuning values with the engine.
 */
#include "game/ui/tweens/animation_parameters.h"

REGISTER_TYPE(AnimationParameters::AnimationFloat);
REGISTER_TYPE(AnimationParameters::AnimationInt);
REGISTER_TYPE(AnimationParameters::AnimationVector3);
REGISTER_TYPE(AnimationParameters::AnimationEase);
