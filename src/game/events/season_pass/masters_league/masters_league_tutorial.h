#pragma once

#include "engine/core/task.h"
#include "engine/scene/node.h"
#include "game/foundation/commands/commands.h"

class Canvas;
class DragStop;
class EventTrigger;

namespace InGameEvents {
class ZudOriv;
}

/// Leads a player who has finished every stage of the pass from the pass's bar to the league's section of the pass's
/// screen. The pass owns it; it borrows only the mask of the menu's event tutorials.
class MastersLeagueTutorial : public Object, public ITutorial {
public:
    static constexpr int LAST_STEP = 2;

    explicit MastersLeagueTutorial(InGameEvents::ZudOriv& pass) : zudOriv(&pass) {}

    bool Displayable() override;
    void SetCommand(std::shared_ptr<Commands::TutorialCommand> value) override { command = std::move(value); }
    void CompleteCommand() override;

    /// At least two hours of the pass left, the league not yet joined or waiting for this, every stage done, and a
    /// league in the pass's template.
    bool IsReadyToActivate() const;
    /// The task of its menu command.
    void Activate();
    void CompleteTutorial();
    bool IsStepActive(int index) const { return index == step; }
    void StepComplete();

    bool isActive = false;

private:
    Task Process();
    Task PointAtLeagueSection();
    void HighlightObject(const Ref<Node>& target, Action callBack);
    void DestroyHighlightComponents();

    InGameEvents::ZudOriv* zudOriv;
    int step = 0;
    Ref<Canvas> highlightedCanvas;
    Ref<EventTrigger> eventTrigger;
    Ref<DragStop> dragStop;
    std::shared_ptr<Commands::TutorialCommand> command;
};
