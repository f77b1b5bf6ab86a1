#pragma once

#include "game/ui/panels/panel.h"

// NOT BUILT YET
/// Shows what a watched ad has earned.
class RewardedAdGiftPanel : public Panel {};
