#pragma once

#include "engine/scene/component.h"

// NOT BUILT YET
/// Shows the gift of a stage of the season pass.
class ProgressionTargetIndicator : public Component {
public:
    Task Initialize(int stageIndex) { return {}; }
    void ResetIndicator() {}
};
