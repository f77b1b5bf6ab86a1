/*
 * Lists the ranks a level can carry; an entry of the level table starts as Normal.
 */
#pragma once

#include "engine/core/named_enum.h"

NAMED_ENUM(LevelRank, Normal, Hard, VeryHard, Bonus);
