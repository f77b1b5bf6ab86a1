#pragma once

#include "driver/driver.h"

/// Prints the figures of a pile of bubbles in a scene of the engine alone, a `name: value` line each.
void BenchPile(const Driver::Options& options);
