#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/preferences.h"
#include "support/program.h"

#include <gmock/gmock.h>

namespace {

/// Starts the game where no display can be opened.
ProgramOutcome StartGame(const std::filesystem::path& dataFolder, const std::string& arguments) {
    return RunCommand(fmt::format("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '{}' --data-dir '{}' {}",
                                  ProgramOfTheBuild("zubzorph").string(), dataFolder.string(), arguments));
}

TEST(CommandLine, AStartThatCannotWorkSaysWhy) {
    const struct {
        std::string arguments;
        int exitCode;
        std::string message;
    } cases[] = {
        {"--help", 0, "--data-dir"},
        {"--colour blue", 2, "Usage"},
        {"--level 0", 2, "Usage"},
        {"", 1, "display"},
    };
    for (const auto& [arguments, exitCode, message] : cases) {
        const auto [actualExitCode, output] = StartGame(Paths::Data(), arguments);
        EXPECT_EQ(actualExitCode, exitCode) << arguments;
        EXPECT_THAT(output, testing::HasSubstr(message)) << arguments;
    }
}

// Without a display, each refusal is only heard of if it comes before the window is opened.
TEST(CommandLine, ARefusedStartOpensNoWindowAndLeavesTheFolderAsItWas) {
    const std::filesystem::path withProfile = Paths::Data() / "with-profile";
    std::filesystem::create_directory(withProfile);
    PreferenceStore(withProfile).Set("LastSubmittedLevel", 4);
    EXPECT_THAT(StartGame(withProfile, "--level 12").output, testing::HasSubstr("already has one"));

    Preferences::Open();
    EXPECT_THAT(StartGame(Paths::Data(), "").output, testing::HasSubstr("Another copy of the game"));

    const std::filesystem::path badSettings = Paths::Data() / "bad-settings";
    std::filesystem::create_directory(badSettings);
    Files::Write(badSettings / "settings.yaml", "server:\n  adress: x\n");
    EXPECT_THAT(StartGame(badSettings, "").output,
                testing::AllOf(testing::HasSubstr("settings.yaml:2: there is no setting \"server.adress\""),
                               testing::HasSubstr("Without that setting, or without the whole file, the game starts "
                                                  "with the defaults")));

    const std::filesystem::path empty = Paths::Data() / "empty";
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto [exitCode, output] = StartGame(empty, "--level 12");
        EXPECT_EQ(exitCode, 1);
        EXPECT_THAT(output, testing::HasSubstr("display")) << "attempt " << attempt;
    }
}

} // namespace
