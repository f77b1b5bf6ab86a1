#pragma once

#include "engine/render/sprite_renderer.h"
#include "engine/text/text.h"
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

/// Whether, through a whole tap, neither the hand's picture nor the ripple of its tap lies over any part of the
/// letters of `inView`.
inline testing::AssertionResult HandLeavesTheWordsOf(Journey& journey, const std::string& inView) {
    const Ref<Node> hand = GuideHandController::Instance()->node->Find("Hand");
    const Ref<SpriteRenderer> ripple = GuideHandController::Instance()->node->Find("Ripple")->Get<SpriteRenderer>();
    const Ref<Node> shown = journey.FindVisible(inView);
    if (!shown || !shown->Get<Text>()) {
        return testing::AssertionFailure() << inView << " shows no text";
    }
    const Rect letters = shown->Get<Text>()->Bounds();
    constexpr int STEPS = 4;
    constexpr int FRAMES_OF_A_TAP = 60;
    for (int frame = 0; frame < FRAMES_OF_A_TAP; ++frame) {
        if (ripple->Alpha() > 0 && !ripple->Bounds().Intersection(letters).IsEmpty()) {
            return testing::AssertionFailure() << "the ripple of the tap rings " << inView;
        }
        const Rect picture = hand->Get<SpriteRenderer>()->LocalBounds();
        for (int across = 0; across <= STEPS; ++across) {
            for (int up = 0; up <= STEPS; ++up) {
                const Vec2 share(static_cast<float>(across) / STEPS, static_cast<float>(up) / STEPS);
                const Vec2 point = letters.min + (letters.max - letters.min) * share;
                if (picture.Contains(hand->InverseTransformPoint(point))) {
                    return testing::AssertionFailure() << "the hand covers " << inView;
                }
            }
        }
        journey.Step();
    }
    return testing::AssertionSuccess();
}
