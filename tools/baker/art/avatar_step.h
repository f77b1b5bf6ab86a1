#pragma once

#include "baker/bakery.h"

namespace baker {

/// Bakes each sprite of the avatar sheets into a picture of its own, avatars/ID.png, for the backend to serve.
void BakeAvatars(const Bakery& bakery);

} // namespace baker
