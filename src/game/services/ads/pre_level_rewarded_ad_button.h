#pragma once

#include "engine/scene/component.h"

class LevelDetailsPanel;

// NOT BUILT YET
/// Offers a booster for an ad, beside the play button.
class PreLevelRewardedAdButton : public Component {
public:
    bool IsRewardCollected() const { return false; }
    void SetState(bool isActive, Ref<LevelDetailsPanel> levelDetailsPanel) {}
};
