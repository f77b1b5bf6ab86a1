#pragma once

#include "engine/render/sprite_renderer.h"
#include "game/ui/widgets/guide_hand_controller.h"
#include "support/journey.h"

/// Waits for the moment the tutorial hand taps, then tells whether its finger rests on `target` while the hand leaves
/// the middle of `inView` (the label, timer or count that the target shows) uncovered.
inline testing::AssertionResult HandTapsBeside(Journey& journey, const std::string& target, const std::string& inView) {
    const Ref<Node> hand = GuideHandController::Instance()->node->Find("Hand");
    journey.WaitUntilTrue("the hand's tap", [&hand] { return hand->LocalPosition() == Vec2(0); });
    const Ref<Node> pointedAt = journey.FindVisible(target);
    const Ref<Node> shown = journey.FindVisible(inView);
    if (!pointedAt || !shown) {
        return testing::AssertionFailure() << "neither " << target << " nor " << inView << " may be missing";
    }
    if (!pointedAt->WorldRect().Contains(hand->Position())) {
        return testing::AssertionFailure() << "the finger is off " << target;
    }
    if (hand->Get<SpriteRenderer>()->LocalBounds().Contains(hand->InverseTransformPoint(shown->WorldRect().Center()))) {
        return testing::AssertionFailure() << "the hand covers " << inView;
    }
    return testing::AssertionSuccess();
}
