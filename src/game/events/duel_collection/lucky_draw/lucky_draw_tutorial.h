#pragma once

#include "engine/core/per_run.h"
#include "game/event_face/in_game_event_tutorial.h"

namespace InGameEvents {
class LuckyDraw;
namespace LuckDrawEvent {
class LuckyDrawFullScreenPanel;
class LuckyDrawUIController;
} // namespace LuckDrawEvent
} // namespace InGameEvents

NAMED_ENUM(LuckyDrawTutorialStep, ClickOnEventPin, ClickOnPlayButton, SelectCard, ResetHighlightedObjects,
           HighlightStepIndicator, ResetHighlightIndicator);

/// Starts the lucky draw's first run at its card table: the button, the entry's play button, a first card, and the
/// strip up to the grand prize before a second card.
class LuckyDrawTutorial final : public SteppedEventTutorial<LuckyDrawTutorialStep> {
public:
    /// The developers' switch: the draw's first run then starts as later runs do, without its tutorial.
    static inline PerRun<bool> isDebugMode;

    /// The lucky draw has no kind of its own among the events: it is the value 0.
    InGameEvents::InGameEventType GetEventType() const override { return InGameEvents::InGameEventType{}; }
    void SetStepActive(int step) override;

    Ref<InGameEvents::LuckDrawEvent::LuckyDrawFullScreenPanel> LuckyDrawFullScreenPanel() const;

private:
    Ref<InGameEvents::LuckDrawEvent::LuckyDrawUIController> Controller() const;
    Task ClickOnPlayButton();
    Task SelectCard();
    void ResetHighlightedObjects();
    Task HighlightStepIndicator();
    void ResetStepIndicator();
    /// The bubble and the arrow grow in; the arrow then bobs until it is hidden.
    Task ShowBubbleAndArrow(std::string phraseKey);
    void HideBubbleAndArrow();
};
