#include "engine/core/clock.h"
#include "engine/core/frame_loop.h"
#include "support/data_folder.h"
#include "support/logged_exceptions.h"

#include <gmock/gmock.h>

namespace {

/// Gives every test a run and a data folder of its own, and fails it for a logged exception that it did not take.
class RunPerTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { dataFolder.emplace(); }

    void OnTestEnd(const testing::TestInfo&) override {
        FrameLoop::EndRun();
        dataFolder.reset();
        Clock::UseSystem();
        FailOnLoggedExceptions();
    }

    std::optional<TemporaryDataFolder> dataFolder;
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new RunPerTest);
    Log::SetEcho(false);
    return RUN_ALL_TESTS();
}
