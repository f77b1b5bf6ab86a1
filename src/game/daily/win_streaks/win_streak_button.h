#pragma once

#include "engine/animation/tween.h"
#include "engine/scene/component.h"

/// The menu button of one kind of win streak.
class WinStreakButton : public Component {
public:
    void Describe(Fields& fields) override;

    virtual void SetState(bool isActive) { node->SetActive(isActive); }
    /// Moves the button on to the streak's count, once the icon of the last win has reached it.
    virtual void Animate() {}

protected:
    Ref<Node> notificationObject;
    Tween sequence;
};
