#pragma once

#include "backend/options.h"

/// How to run the stand-in server inside the game's own process, with its file in the data folder and the keys of the
/// game's settings.
backend::Options LocalBackendOptions();
