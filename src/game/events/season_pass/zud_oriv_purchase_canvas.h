#pragma once

#include "engine/scene/component.h"

// NOT BUILT YET
/// Congratulates the buyer of the season pass.
class ZudOrivPurchaseCanvas : public Component {};
