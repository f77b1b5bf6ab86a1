#pragma once

#include "engine/core/per_run.h"
#include "game/event_face/in_game_event_tutorial.h"

class ZudOrivFullScreenPanel;

namespace ZudOrivScreens {
class ZudOrivSection;
}

namespace InGameEvents {
class ZudOriv;
}

NAMED_ENUM(ZudOrivTutorialStep, ClickOnEventPin, ShowHowToPlay, ScrollGifts, CollectFreeGift);

/// Introduces the first calendar pass once the win after its start has unlocked it: the bar opens the pass's screen,
/// the screen tells how the pass is played, the list runs from the last stage down to the first, whose gift is
/// unlocked, and the hand rests on its claim button.
class ZudOrivTutorial final : public SteppedEventTutorial<ZudOrivTutorialStep> {
public:
    /// The developers' switch: the first calendar pass then opens without its tutorial.
    static inline PerRun<bool> isDebugMode;

    InGameEvents::InGameEventType GetEventType() const override { return InGameEvents::InGameEventType::ZudOriv; }
    void SetStepActive(int step) override;
    /// Beside the bar, which reads "Claim" and nothing of what a tap on it does.
    std::optional<std::string> HighlightMessage() const override;
    /// The bar's next gift, at its end: the label across its middle stays in sight.
    Ref<Node> PointedPart(const Ref<Node>& button) const override;

private:
    Ref<InGameEvents::ZudOriv> ZudOriv() const;
    Ref<::ZudOrivFullScreenPanel> FullScreenPanel() const;
    Ref<ZudOrivScreens::ZudOrivSection> Section() const;
    Task ShowHowToPlay();
    Task ScrollGifts();
    void CollectFreeGift();
};
