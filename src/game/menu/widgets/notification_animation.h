#pragma once

#include "engine/animation/tween.h"

/// Makes a badge pulse while it shows.
class NotificationAnimation : public Component {
public:
    void StartAnimation();
    void StopAnimation() { sequence.Kill(); }

protected:
    void OnEnable() override { StartAnimation(); }
    void OnDisable() override { StopAnimation(); }

private:
    Tween sequence;
};
