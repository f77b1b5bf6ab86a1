/*
 * Starts the built game as a separate process without a display and judges each start by its exit
 * code and printed output alone. The tests go through StartGame, which builds the shell command,
 * while folders, saves and settings files are laid out beforehand in this process under
 * Paths::Data(). As a start that gets as far as the window fails with a message about the display,
 * any other message shows that the game stopped earlier.
 */
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/preferences.h"
#include "support/program.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

namespace {

/// Starts the game where no display can be opened, and ends it if it has not ended by itself in a minute.
ProgramOutcome StartGame(const std::filesystem::path& dataFolder, const std::string& arguments) {
    // The arguments stay unquoted so that the shell splits "--level 12" into two words and drops
    // an empty string, while the quoted folder may hold spaces. A start that timeout has to end
    // yields exit code 124, which no test here expects.
    return RunCommand(
        fmt::format("timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '{}' --data-dir '{}' {}",
                    ProgramOfTheBuild("zubzorph").string(), dataFolder.string(), arguments));
}

TEST(CommandLine, AStartThatCannotWorkSaysWhy) {
    // Code 2 stands for arguments that are turned down, and 1 for a start whose arguments are fine
    // but which fails later, as the empty ones do at the display.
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

    // From here on this test process plays the running copy that the started games run into.
    Preferences::Open();
    EXPECT_THAT(StartGame(Paths::Data(), "").output, testing::HasSubstr("Another copy of the game"));
    // So is one on another folder whose save is a link to this one's, which would write over it.
    Preferences::SetInt("Gold", 10);
    // The save must be on disk first, since a symlink can be created just as well to a file that
    // does not exist.
    ASSERT_TRUE(Preferences::Save());
    const std::filesystem::path linked = Paths::Data() / "linked";
    std::filesystem::create_directory(linked);
    std::filesystem::create_symlink(Paths::Data() / PreferenceStore::FILE_NAME, linked / PreferenceStore::FILE_NAME);
    EXPECT_THAT(StartGame(linked, "").output, testing::HasSubstr("Another copy of the game is running"));

    const std::filesystem::path badSettings = Paths::Data() / "bad-settings";
    std::filesystem::create_directory(badSettings);
    // The unknown key stands on the second line, hence the ":2" in the expected message.
    Files::Write(badSettings / "settings.yaml", "server:\n  adress: x\n");
    EXPECT_THAT(StartGame(badSettings, "").output,
                testing::AllOf(testing::HasSubstr("settings.yaml:2: there is no setting \"server.adress\""),
                               testing::HasSubstr("Without that setting, or without the whole file, the game starts "
                                                  "with the defaults")));

    const std::filesystem::path empty = Paths::Data() / "empty";
    // Had the first failed start left a profile behind, the second would be refused with "already
    // has one" instead of reaching the display.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto [exitCode, output] = StartGame(empty, "--level 12");
        EXPECT_EQ(exitCode, 1);
        EXPECT_THAT(output, testing::HasSubstr("display")) << "attempt " << attempt;
    }
}

// What the player puts in place of their settings is refused by its name at once: it is never read without end, nor
// waited for.
TEST(CommandLine, SettingsThatAreNoFileOfTheirSizeAreRefusedByName) {
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path& settings)> make;
        const char* refusal;
    } cases[] = {
        {"a link to an endless device",
         [](const std::filesystem::path& settings) { std::filesystem::create_symlink("/dev/zero", settings); },
         "is a device, not a file"},
        {"a named pipe", [](const std::filesystem::path& settings) { mkfifo(settings.c_str(), 0600); },
         "is a named pipe, not a file"},
        {"a folder", [](const std::filesystem::path& settings) { std::filesystem::create_directory(settings); },
         "is a folder, not a file"},
        {"a huge file",
         [](const std::filesystem::path& settings) {
             // The text is well-formed and 1,048,576 characters long, four times the limit, so
             // only its size can get it refused.
             Files::Write(settings, "server:\n  address: \"" + std::string(1 << 20, 'x') + "\"\n");
         },
         "is larger than 256 kB"},
    };
    for (const auto& [what, make, refusal] : cases) {
        const std::filesystem::path folder = Paths::Data() / what;
        std::filesystem::create_directory(folder);
        make(folder / "settings.yaml");
        const auto [exitCode, output] = StartGame(folder, "");
        // A missing display also ends with 1, so the message below is what tells the two apart.
        EXPECT_EQ(exitCode, 1) << what;
        EXPECT_THAT(output, testing::AllOf(testing::HasSubstr((folder / "settings.yaml").string() + " " + refusal),
                                           testing::HasSubstr("the game starts with the defaults")))
            << what;
    }
}

} // namespace
