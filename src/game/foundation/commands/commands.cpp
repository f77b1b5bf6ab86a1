/*
 * Implements the life of a queued command: Execute marks it as running and awaits its work, and
 * Complete clears that mark and raises OnCompleted, which is what moves the queue on. The kinds
 * differ in what they wait for: a task, a tutorial's own word that it is over, or a span of time.
 */
#include "game/foundation/commands/commands.h"

#include "game/foundation/diagnostics/qz_debugger.h"

namespace Commands {

std::shared_ptr<BaseCommand> BaseCommand::Create(CommandTask task, std::string name) {
    return std::shared_ptr<BaseCommand>(new BaseCommand(std::move(task), std::move(name)));
}

Task BaseCommand::Execute() {
    QZDebugger::LogStyled({QZDebugger::YELLOW}, "Execute Command:", ToString());
    isRunning = true;
    // After a cancellation the command stays marked as running and raises no signal.
    if (co_await RunTask()) {
        Complete();
    }
}

TaskOf<bool> BaseCommand::RunTask() {
    try {
        if (task) {
            co_await task();
        }
    } catch (const Cancelled&) {
        // Whoever cancels a command's work stops the queue too; completing now would end another command.
        co_return false;
    } catch (...) {
        // The error is logged and the result is still true, so a failing task cannot hold up the
        // queue.
        Log::Exception(std::current_exception(), "Command " + ToString());
    }
    co_return true;
}

void BaseCommand::Complete() {
    isRunning = false;
    isCompleted = true;
    // The flags are set before the signal, so its handlers see the command as finished.
    OnCompleted();
}

TutorialCommand::TutorialCommand(Ref<ITutorial> tutorial, CommandTask task)
    : BaseCommand(std::move(task), "Tutorial"), tutorial(std::move(tutorial)) {}

std::shared_ptr<TutorialCommand> TutorialCommand::Create(Ref<ITutorial> tutorial, CommandTask task) {
    std::shared_ptr<TutorialCommand> command(new TutorialCommand(tutorial, std::move(task)));
    tutorial->SetCommand(command);
    return command;
}

Task TutorialCommand::Execute() {
    isExecuted = true;
    if (!tutorial || !tutorial->Displayable()) {
        QZDebugger::LogStyled({QZDebugger::YELLOW}, "Execute Command as Auto Complete:", ToString());
        // The override would only mark the command on a first call, so the base version is called
        // to end it right away.
        BaseCommand::Complete();
        co_return;
    }
    QZDebugger::LogStyled({QZDebugger::YELLOW}, "Execute Command:", ToString());
    isRunning = true;
    try {
        if (task) {
            co_await task();
        }
    } catch (const std::exception&) {
        Log::Exception(std::current_exception(), "Command " + ToString());
        // A failed tutorial may never report its end, so it is marked here to skip the wait.
        isCompleted = true;
    }
    // The end of the task is not the end of the tutorial, which calls Complete in its own time,
    // perhaps before its turn came.
    if (!isCompleted) {
        co_await WaitUntil([this] { return isCompleted; });
    }
    // The mark is set by now, so this call passes the test in Complete and raises the signal.
    Complete();
}

void TutorialCommand::Complete() {
    // A command whose turn has not come has nothing to end yet: it ends when it runs. Ended early, the queue would take
    // it for the end of whatever command runs now.
    if (std::exchange(isCompleted, true) && isExecuted) {
        BaseCommand::Complete();
    }
}

DelayCommand::DelayCommand(float duration)
    : BaseCommand({}, fmt::format("{} sec Delay", duration)), duration(duration) {}

std::shared_ptr<DelayCommand> DelayCommand::Create(float duration) {
    return std::shared_ptr<DelayCommand>(new DelayCommand(duration));
}

Task DelayCommand::Execute() {
    isRunning = true;
    // Seconds become whole milliseconds, with the rest cut off: 0.0125 gives 12.
    co_await Delay(std::trunc(duration * 1000));
    Complete();
}

} // namespace Commands
