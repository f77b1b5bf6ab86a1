#pragma once

#include "engine/core/signal.h"
#include "engine/core/task.h"

class Panel;

namespace Commands {
class TutorialCommand;
}

/// What the command queue needs of a tutorial.
class ITutorial {
public:
    virtual ~ITutorial() = default;

    virtual bool Displayable() = 0;
    virtual void SetCommand(std::shared_ptr<Commands::TutorialCommand> command) = 0;
    virtual void CompleteCommand() = 0;
};

namespace Commands {

enum class FlowType { None, Main, Sub };

/// The work of a command. It may be a capturing coroutine lambda: its captures are kept until it ends.
using CommandTask = std::function<Task()>;

/// One step of the command queue. This kind runs a task and completes when it ends, also when it fails.
class BaseCommand : public Object {
public:
    /// The name serves the log.
    static std::shared_ptr<BaseCommand> Create(CommandTask task, std::string name = "Task");

    virtual std::string ToString() const { return name; }
    virtual Task Execute();
    virtual void Complete();
    /// Ends the command from outside.
    virtual void End() { Complete(); }

    bool IsSubCommand() const { return flowType == FlowType::Sub; }

    bool isRunning = false;
    bool isCompleted = false;
    FlowType flowType = FlowType::None;
    Signal<> OnCompleted;

protected:
    BaseCommand(CommandTask task, std::string name) : task(std::move(task)), name(std::move(name)) {}

    /// Runs the task, if there is one. False when it was cancelled; a failure is logged and counts as its end.
    TaskOf<bool> RunTask();

    CommandTask task;

private:
    std::string name;
};

/// Shows a panel, and completes when the panel closes.
class PanelCommand : public BaseCommand {
public:
    /// The panel points at this command from now on. The task starts when the panel opens, and is not awaited.
    static std::shared_ptr<PanelCommand> Create(Ref<Panel> panel, CommandTask task = {});

    std::string ToString() const override;
    Task Execute() override;
    void Complete() override;
    /// Closes the panel, which completes the command.
    void End() override;

    const Ref<Panel> panel;

private:
    PanelCommand(Ref<Panel> panel, CommandTask task);
};

/// Runs a tutorial. It takes two calls of `Complete`: the tutorial's marks it as done, and its own then ends it. Before
/// its turn, however often the tutorial says it has ended, the command is only marked.
class TutorialCommand : public BaseCommand {
public:
    /// Hands the command to the tutorial.
    static std::shared_ptr<TutorialCommand> Create(Ref<ITutorial> tutorial, CommandTask task = {});

    Task Execute() override;
    void Complete() override;

    const Ref<ITutorial> tutorial;

private:
    TutorialCommand(Ref<ITutorial> tutorial, CommandTask task);

    bool isExecuted = false;
};

/// Waits for some seconds of game time.
class DelayCommand : public BaseCommand {
public:
    static std::shared_ptr<DelayCommand> Create(float duration);

    Task Execute() override;

private:
    explicit DelayCommand(float duration);

    float duration;
};

} // namespace Commands
