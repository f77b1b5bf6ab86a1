#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/preferences.h"

#include <sys/wait.h>

#include <gmock/gmock.h>

namespace {

struct Outcome {
    int exitCode;
    std::string output;
};

/// Starts the game where no display can be opened.
Outcome StartGame(const std::filesystem::path& dataFolder, const std::string& arguments) {
    const std::filesystem::path game = std::filesystem::read_symlink("/proc/self/exe").replace_filename("zubzorph");
    const std::string command =
        fmt::format("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '{}' --data-dir '{}' {} 2>&1", game.string(),
                    dataFolder.string(), arguments);
    FILE* stream = popen(command.c_str(), "r");
    std::string output(4096, '\0');
    output.resize(fread(output.data(), 1, output.size(), stream));
    const int status = pclose(stream);
    return {WEXITSTATUS(status), output};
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
