#pragma once

#include "game/level_ui/styles/stylized_panel.h"

// NOT BUILT YET
/// The ladder of ads that earns extra moves.
class RewardedAdExtraMovePanel : public StylizedPanel {};
