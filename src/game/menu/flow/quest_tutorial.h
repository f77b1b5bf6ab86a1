#pragma once

#include "engine/scene/component.h"
#include "game/foundation/commands/commands.h"

namespace Menu::Tutorials {

/// Shows the quests once, when they open: the quests panel, with the daily quests' info panel over it.
class QuestTutorial : public Component, public ITutorial {
public:
    enum class Step { OpenPanel = 1 };

    bool Displayable() override { return true; }
    void SetCommand(std::shared_ptr<Commands::TutorialCommand> tutorialCommand) override {
        command = std::move(tutorialCommand);
    }
    void CompleteCommand() override;

    /// Due from the quests' level until the daily info has been shown.
    bool IsReady();
    void Activate() { SetStepActive(Step::OpenPanel); }

private:
    void SetStepActive(Step step);

    std::shared_ptr<Commands::TutorialCommand> command;
};

} // namespace Menu::Tutorials
