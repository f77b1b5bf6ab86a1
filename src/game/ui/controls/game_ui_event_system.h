#pragma once

#include "engine/scene/component.h"

class CustomButton;

/// Knows which button is held, and switches all UI input with the signal `SetInputState`.
class GameUIEventSystem : public Component {
public:
    static Ref<CustomButton> LastTouchedButton();
    static void SetLastTouchedButton(Ref<CustomButton> button);
    /// The held button, if any, acts as if the finger had lifted.
    static void ReleaseLastTouchedButton();
    /// Whether the one touch is the only finger on the screen, also in the frame in which it lifts.
    static bool IsSingleTouch();

    /// A plain switch: the last call holds.
    void SetEventSystemState(bool isActive);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
};
