#pragma once

#include "game/events/framework/ui/progression_checker.h"

namespace InGameEvents::MenuButton {

/// The season pass's, which has a third look for when every stage has been shown.
class ZudOrivProgressionChecker : public ProgressionChecker {
public:
    void Describe(Fields& fields) override;

    void SetState(bool isClaimable) override;

private:
    Ref<Node> finishedText;
};

} // namespace InGameEvents::MenuButton
