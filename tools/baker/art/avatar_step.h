#pragma once

#include "baker/bakery.h"

namespace baker {

/// Bakes each sprite of the avatar sheets into a picture of its own, avatars/ID.png, and each of an offer template's
/// into offer_templates/NAME/FIELD.png, for the backend to serve.
void BakeAvatars(const Bakery& bakery);

} // namespace baker
