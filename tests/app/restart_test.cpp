/*
 * Checks which arguments a restart passes on: the data folder and the server stay, the level goes.
 */
#include "app/restart.h"

#include <gmock/gmock.h>

namespace {

TEST(Restart, StartsAgainOnTheSameFolderWithoutMakingANewProfile) {
    const struct {
        std::vector<std::string> given;
        std::vector<std::string> again;
    } cases[] = {
        {{"zubzorph"}, {"zubzorph"}},
        {{"zubzorph", "--data-dir", "/tmp/a", "--server", "http://127.0.0.1:8080"},
         {"zubzorph", "--data-dir", "/tmp/a", "--server", "http://127.0.0.1:8080"}},
        {{"zubzorph", "--level", "12", "--data-dir", "/tmp/a"}, {"zubzorph", "--data-dir", "/tmp/a"}},
        {{"zubzorph", "--data-dir=/tmp/a", "--level=12"}, {"zubzorph", "--data-dir=/tmp/a"}},
    };
    // Both spellings are covered: "--level 12" must go together with its value, "--level=12" as
    // one argument.
    for (const auto& [given, again] : cases) {
        EXPECT_EQ(RestartArguments(given), again) << testing::PrintToString(given);
    }
}

} // namespace
