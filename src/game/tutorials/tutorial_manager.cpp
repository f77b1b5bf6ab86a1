/*
 * Registers the tutorial component's type with the engine, and nothing more.
 */
#include "game/tutorials/tutorial_manager.h"

#include "engine/core/fields.h"

REGISTER_TYPE(TutorialManager);
