#pragma once

#include "game/event_face/in_game_event_tutorial.h"

NAMED_ENUM(TrophyRaceTutorialStep, ClickOnEventPin, ActivateTrophyRace);

/// Points at the trophy race's button with a word about it, and ends when the player taps the button.
class TrophyRaceTutorial final : public SteppedEventTutorial<TrophyRaceTutorialStep> {
public:
    InGameEvents::InGameEventType GetEventType() const override { return InGameEvents::InGameEventType::TrophyRace; }
    void SetStepActive(int step) override;

    /// What the race's menu says of itself; empty outside the menu.
    std::string GetTutorialMessage() const;
    /// The bubble beside the race's button says what the race is.
    std::optional<std::string> HighlightMessage() const override { return GetTutorialMessage(); }
};
