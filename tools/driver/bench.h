#pragma once

#include "driver/driver.h"

/// Prints a `name: value` line for each figure that the game has a budget for. With a scene other than the game's
/// first, it measures the frames of the pile of bubbles in that scene instead.
void Bench(Driver::Options options);
