#include "driver/monkey.h"

#include "support/journey.h"

namespace {

class MonkeyFromLevel : public Journey, public testing::WithParamInterface<int> {};

TEST_P(MonkeyFromLevel, NeitherBreaksNorStallsTheGame) {
    Launch({.seed = GetParam(), .level = GetParam()});
    Monkey(*this, GetParam()).Run(4);
}

INSTANTIATE_TEST_SUITE_P(Journey, MonkeyFromLevel, testing::Values(1, 8, 23), testing::PrintToStringParamName());

} // namespace
