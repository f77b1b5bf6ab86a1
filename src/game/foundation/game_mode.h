#pragma once

#include "engine/core/named_enum.h"

/// The kind of play of a level: the classic board, or the levels that an event floods with water.
NAMED_ENUM(GameMode, Classic = 0, Watery = 1);
