#pragma once

#include "game/ui/panels/panel.h"

// NOT BUILT YET
/// Suggests boosters to a player who keeps losing a level.
class PreLevelAdvicePanel : public Panel {
public:
    bool Displayable() override { return false; }
    void TryToLogUsage() {}

    bool useButtonClicked = false;
    int lastShowedLevel = -1;
};
