#pragma once

#include "engine/core/named_enum.h"

/// How far a feature has been opened to the player.
NAMED_ENUM(SystemState, Passive, ReadyToInfo, Active, ReadyForTutorial, Disabled);
