/*
 * Registers the component type, whose members are defined in its header.
 */
#include "game/tutorials/power_up_tutorial.h"

REGISTER_TYPE(PowerUpTutorials::PowerUpTutorial);
