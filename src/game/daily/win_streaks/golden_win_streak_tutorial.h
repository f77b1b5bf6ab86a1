#pragma once

#include "engine/scene/component.h"
#include "game/foundation/commands/commands.h"

/// Introduces the golden win streak by opening its panel, with the menu button already shown.
class GoldenWinStreakTutorial : public Component, public ITutorial {
public:
    enum class Step { OpenPanel };

    void Activate() { SetStepActive(Step::OpenPanel); }

    bool Displayable() override;
    void SetCommand(std::shared_ptr<Commands::TutorialCommand> value) override { command = std::move(value); }
    void CompleteCommand() override;

private:
    Task SetStepActive(Step step);

    std::shared_ptr<Commands::TutorialCommand> command;
};
