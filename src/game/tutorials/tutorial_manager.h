#pragma once

#include "engine/scene/component.h"

// NOT BUILT YET
/// Runs the tutorials of the first levels.
class TutorialManager : public Component {
public:
    void CheckTutorial() {}
    void NextStep() {}
    bool isActive = false;
    void SetActiveTargetArrow(bool isActive) {}

    Ref<Node> targetArrow;
};
