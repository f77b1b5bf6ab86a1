#pragma once

#include "game/tutorials/events/in_game_event_tutorial.h"
#include "game/ui/panels/panel.h"

NAMED_ENUM(OneStepTutorialStep, OpenPanel);

/// A tutorial of one step: it opens the event's panel before everything that waits, and ends at once. The command
/// queue counts the opening as the first of the two completions that a tutorial's command needs.
class OneStepEventTutorial : public SteppedEventTutorial<OneStepTutorialStep> {
public:
    void SetStepActive(int step) override;

protected:
    /// The panel that the step opens; by default the event's pop-up.
    virtual Ref<Panel> TutorialPanel() const;
};

class ZorphDuelTutorial final : public OneStepEventTutorial {
public:
    InGameEvents::InGameEventType GetEventType() const override { return InGameEvents::InGameEventType::ZorphDuel; }
};

class FirstTryCollectionTutorial final : public OneStepEventTutorial {
public:
    InGameEvents::InGameEventType GetEventType() const override {
        return InGameEvents::InGameEventType::FirstTryCollection;
    }
};

class OfferHuntTutorial final : public OneStepEventTutorial {
public:
    InGameEvents::InGameEventType GetEventType() const override { return InGameEvents::InGameEventType::OfferHunt; }
};

class PiggyBankTutorial final : public OneStepEventTutorial {
public:
    InGameEvents::InGameEventType GetEventType() const override { return InGameEvents::InGameEventType::PiggyBank; }
};

/// Its event starts as every run does; the tutorial only shows its page.
class PayAndProceedTutorial final : public OneStepEventTutorial {
public:
    InGameEvents::InGameEventType GetEventType() const override { return InGameEvents::InGameEventType::PayAndProceed; }

protected:
    Ref<Panel> TutorialPanel() const override;
};

class QuickRaceTutorial final : public OneStepEventTutorial {
public:
    InGameEvents::InGameEventType GetEventType() const override { return InGameEvents::InGameEventType::QuickRace; }
};

class SpeedRaceTutorial final : public OneStepEventTutorial {
public:
    InGameEvents::InGameEventType GetEventType() const override { return InGameEvents::InGameEventType::SpeedRace; }
};

class StreakRaceTutorial final : public OneStepEventTutorial {
public:
    InGameEvents::InGameEventType GetEventType() const override { return InGameEvents::InGameEventType::StreakRace; }
};

class StrikeCupTutorial final : public OneStepEventTutorial {
public:
    InGameEvents::InGameEventType GetEventType() const override { return InGameEvents::InGameEventType::StrikeCup; }
};

/// Started only from outside the menu's checks.
class CollectAndWinTutorial final : public OneStepEventTutorial {
public:
    InGameEvents::InGameEventType GetEventType() const override { return InGameEvents::InGameEventType::CollectAndWin; }
};

/// Started only from outside the menu's checks.
class JigsawPuzzleTutorial final : public OneStepEventTutorial {
public:
    InGameEvents::InGameEventType GetEventType() const override { return InGameEvents::InGameEventType::JigsawPuzzle; }
};
