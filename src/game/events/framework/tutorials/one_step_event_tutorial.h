#pragma once

#include "game/event_face/in_game_event_tutorial.h"
#include "game/ui/panels/panel.h"

NAMED_ENUM(OneStepTutorialStep, OpenPanel);

/// A tutorial of one step: it opens the event's panel before everything that waits, and ends at once. The command
/// queue counts the opening as the first of the two completions that a tutorial's command needs. An event's own
/// derives from it in the event's folder, says which event it introduces, and registers itself.
class OneStepEventTutorial : public SteppedEventTutorial<OneStepTutorialStep> {
public:
    void SetStepActive(int step) override;

protected:
    /// The panel that the step opens; by default the event's pop-up.
    virtual Ref<Panel> TutorialPanel() const;
};
