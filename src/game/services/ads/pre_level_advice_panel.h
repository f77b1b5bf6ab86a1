#pragma once

#include "game/level_ui/styles/stylized_panel.h"

/// Suggests boosters to a player who keeps losing a level. The level's details select them if the player agrees.
class PreLevelAdvicePanel : public StylizedPanel {
public:
    void Describe(Fields& fields) override;

    bool Displayable() override;
    Task Open(Action callback = {}) override;
    /// Reports that a level starts with the advised boosters, if it does.
    void TryToLogUsage();

    bool useButtonClicked = false;
    /// The last submitted level when the panel last opened; 0 before.
    int lastShowedLevel = 0;

private:
    void Answer(bool usesBoosters);

    /// The rocket, the cross rocket and the bomb.
    std::array<Ref<Node>, 3> boosters;
    int levelTryCountAtUseClicked = 0;
};
