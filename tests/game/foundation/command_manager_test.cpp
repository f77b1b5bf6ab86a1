/*
 * Pushes commands into the main and the sub flow and reads the order of their starts from one
 * shared string, in which a dot means that all commands are done. A command adds its letter on
 * starting and then waits a second, so the tests steer by running virtual seconds. The counts
 * include the command that is running.
 */
#include "game/foundation/commands/command_manager.h"

#include "game/foundation/signals.h"
#include "support/frames.h"

#include <gmock/gmock.h>

using namespace CommandManager;
using namespace Commands;

namespace {

class CommandQueue : public testing::Test {
protected:
    CommandQueue() {
        // The handler holds its own share of the string, so it may outlive the fixture. The steps
        // do the same.
        CommonSignals::OnAllCommandsCompleted.Subscribe([started = started] { *started += '.'; });
    }

    /// Notes its letter when it starts, and takes a second.
    Command Step(char letter) {
        return BaseCommand::Create([started = started, letter]() -> Task {
            *started += letter;
            co_await Delay(1000);
        });
    }

    std::shared_ptr<std::string> started = std::make_shared<std::string>();
};

struct Lesson : Object, ITutorial {
    bool Displayable() override { return isDue; }
    void SetCommand(std::shared_ptr<TutorialCommand> value) override { command = value; }
    // The pointer is null until SetCommand has been called and is not checked here, so a lesson
    // can end only after a command was made for it.
    void CompleteCommand() override { command->Complete(); }

    bool isDue = true;
    std::shared_ptr<TutorialCommand> command;
};

TEST_F(CommandQueue, RunsOneAtATimeAndTheSubFlowFirst) {
    PushCommandInMainFlow(Step('b'), false, false);
    // The last argument puts 'a' ahead of 'b', which was pushed first. Nothing starts before Next,
    // as the second argument is false.
    PushCommandInMainFlow(Step('a'), false, true);
    PushCommandInSubFlow(Step('s'), false, false);
    EXPECT_EQ(*started, "");
    Next();
    // 's' runs in the first second and 'a' in the next, so at 1.5 'a' is running and 'b' waits:
    // two are counted. At 3.5 'b' has ended too.
    RunSeconds(1.5f);
    EXPECT_EQ(*started, "sa");
    EXPECT_EQ(WaitingCommandCount(), 2);
    RunSeconds(2);
    EXPECT_EQ(*started, "sab.");
}

TEST_F(CommandQueue, ASubCommandRunsOverAMainOneWhichIsNotStartedAgain) {
    const Command main = Step('m');
    PushCommandInMainFlow(main, true, true);
    PushCommandInSubFlow(DelayCommand::Create(0.2f), true, true);
    EXPECT_TRUE(Current()->IsSubCommand());
    // The delay of 0.2 is over, while 'm' still has time to run. A single 'm' shows that it went
    // on instead of starting again.
    RunSeconds(0.5f);
    EXPECT_EQ(Current(), main);
    EXPECT_EQ(*started, "m");
}

TEST_F(CommandQueue, AnInterruptEndsWhatRunsInItsFlowAndAMainOneEndsASubOneToo) {
    PushCommandInSubFlow(Step('s'), true, false);
    PushCommandInSubFlow(Step('t'), true, false);
    EXPECT_EQ(*started, "st");
    // One push into the main flow ends 't', though 't' belongs to the sub flow. 'n' then ends 'm',
    // and is the one command counted below.
    PushCommandInMainFlow(Step('m'), true, true);
    EXPECT_EQ(*started, "stm");
    PushCommandInMainFlow(Step('n'), true, true);
    EXPECT_EQ(*started, "stmn");
    EXPECT_EQ(WaitingCommandCount(), 1);
    RunSeconds(3);
    EXPECT_EQ(*started, "stmn.");
}

TEST_F(CommandQueue, AFailingTaskDoesNotStallTheQueue) {
    PushCommandInMainFlow(BaseCommand::Create([]() -> Task { throw std::runtime_error("broken"); }), false, false);
    // This push sets the queue going: the broken task throws, the exception is logged, and 'a'
    // starts before any frame has run.
    PushCommandInMainFlow(Step('a'), true, false);
    EXPECT_EQ(*started, "a");
    EXPECT_EQ(Log::TakeExceptions().size(), 1u);
}

TEST_F(CommandQueue, RollbackEndsWhatLiesOnTopAndIgnoresWhatItCannotReach) {
    const Command base = Step('a');
    PushCommandInMainFlow(base, true, true);
    PushCommandInSubFlow(Step('s'), true, true);

    // 'x' was not pushed, so there is nothing to go back to and both commands stay.
    Rollback(Step('x'));
    Mute();
    // While muted, neither the rollback nor the push of 'y' has an effect, hence the count of two:
    // 'a' and 's'.
    Rollback(base);
    PushCommandInMainFlow(Step('y'), true, true);
    Unmute();
    EXPECT_EQ(WaitingCommandCount(), 2);

    Rollback(base);
    EXPECT_EQ(Current(), base);
    EXPECT_EQ(*started, "as");
}

TEST_F(CommandQueue, ATutorialHoldsTheQueueUntilItEndsUnlessItIsNotDue) {
    Lesson skipped;
    skipped.isDue = false;
    Lesson lesson;
    PushCommandInMainFlow(TutorialCommand::Create(&skipped), false, false);
    PushCommandInMainFlow(TutorialCommand::Create(&lesson), false, false);
    PushCommandInMainFlow(Step('a'), true, false);
    // A whole second changes nothing, as the second lesson waits for its own end and not for time.
    // The first one is not due and lets the queue pass.
    RunSeconds(1);
    lesson.CompleteCommand();
    EXPECT_EQ(*started, "");
    // Ending the lesson does not start 'a' within the call; it takes a frame.
    RunFrames();
    EXPECT_EQ(*started, "a");
}

// A tutorial may well say twice that it has ended before its command's turn. The command ends in its turn: the queue
// would take an earlier end for that of the command now current.
TEST_F(CommandQueue, ATutorialThatEndsTwiceBeforeItsTurnEndsItsCommandInItsTurn) {
    Lesson lesson;
    const Command running = Step('a');
    PushCommandInMainFlow(running, true, false);
    PushCommandInMainFlow(TutorialCommand::Create(&lesson), false, false);
    PushCommandInMainFlow(Step('b'), false, false);
    lesson.CompleteCommand();
    lesson.CompleteCommand();
    EXPECT_EQ(Current(), running);
    RunSeconds(0.5f);
    EXPECT_EQ(*started, "a");
    RunSeconds(1);
    // The tutorial passes in its turn, and ends once more after that without effect on the next step.
    EXPECT_EQ(*started, "ab");
    lesson.CompleteCommand();
    // 'b' is still running, so the third end did not cut it short.
    EXPECT_EQ(WaitingCommandCount(), 1);
    RunSeconds(1);
    EXPECT_EQ(*started, "ab.");
}

} // namespace
