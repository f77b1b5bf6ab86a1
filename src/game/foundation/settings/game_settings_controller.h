#pragma once

#include "engine/scene/component.h"

/// The music, sound and haptic buttons of the settings in a level. Assets bind the three `Change...` operations.
class GameSettingsController : public Component {
public:
    void Describe(Fields& fields) override;

    /// Shows the switches as they stand, and hides the haptic button.
    void Initialize();
    void ChangeMusicSetting();
    void ChangeSoundSetting();
    void ChangeHapticSetting();

private:
    void ShowSwitches();

    /// Music, sound and haptics. Each has a node "TurnOff" that shows while it is off.
    std::array<Ref<Node>, 3> toggleButtons;
    Ref<Node> hapticButton;
};
