#pragma once

#include "baker/bakery.h"

namespace baker {

/// Bakes each recipe and each tune under assets/audio/ into audio/<name>.wav.
void BakeAudio(const Bakery& bakery);

} // namespace baker
