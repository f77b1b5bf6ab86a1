#include "engine/core/frame_loop.h"
#include "engine/core/log.h"

#include <gmock/gmock.h>

namespace {

/// Gives every test a run of its own, and fails it for a logged exception that it did not take.
class RunPerTest : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        FrameLoop::EndRun();
        for (const std::string& exception : Log::TakeExceptions()) {
            ADD_FAILURE() << "Logged exception: " << exception;
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new RunPerTest);
    Log::SetEcho(false);
    return RUN_ALL_TESTS();
}
