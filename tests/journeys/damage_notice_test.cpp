#include "engine/platform/paths.h"
#include "support/program.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <thread>

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;
using testing::Not;

/// The game on a data folder in a process of its own, as a player starts it, playing a script of `tools/drive`.
class GameProcess {
public:
    GameProcess(const std::filesystem::path& folder, const std::string& script) {
        const std::filesystem::path scriptFile = folder.string() + ".script";
        std::ofstream(scriptFile) << script;
        const std::string drive = ProgramOfTheBuild("zubzorph-drive").string();
        const std::string dataDir = folder.string();
        const std::string file = scriptFile.string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const char* arguments[] = {drive.c_str(), "--data-dir", dataDir.c_str(), "script", file.c_str(), nullptr};
        if (posix_spawn(&pid, drive.c_str(), &actions, nullptr, const_cast<char* const*>(arguments), environ) != 0) {
            pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    ~GameProcess() { Kill(); }

    /// SIGKILL, as a phone's system or a power cut ends a game.
    void Kill() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }

    bool IsRunning() const { return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0; }

private:
    pid_t pid = -1;
};

/// Runs a script to its end, and takes what it printed.
ProgramOutcome Drive(const std::filesystem::path& folder, const std::string& script, const std::string& options = "") {
    const std::filesystem::path scriptFile = folder.string() + ".script";
    std::ofstream(scriptFile) << script;
    return RunCommand(fmt::format("timeout 300 '{}' --data-dir '{}' {} script '{}'",
                                  ProgramOfTheBuild("zubzorph-drive").string(), folder.string(), options,
                                  scriptFile.string()));
}

/// Cuts the file to half its length, as a bad disk or a power cut in the middle of its writing leaves it.
void CutToHalf(const std::filesystem::path& file) {
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
}

/// Waits in real time for the file to appear, while the process runs.
bool AppearsWhileRunning(const std::filesystem::path& file, const GameProcess& game) {
    constexpr int MOST_TENTHS = 1200;
    for (int tenth = 0; tenth < MOST_TENTHS && game.IsRunning(); ++tenth) {
        if (std::filesystem::exists(file)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// A profile below the level from which the server keeps a copy: what the notice says is all that the player learns of
// where their game went. Each start tells it again, through any number of kills, until the player has closed it.
TEST(DamageNotice, StaysDueAcrossKillsUntilThePlayerHasClosedIt) {
    const struct {
        const char* file;
        const char* title;
    } cases[] = {
        {"preferences.sqlite", "Your saved game was damaged"},
        {"backend.sqlite", "The server's data was damaged"},
    };
    for (const auto& [file, title] : cases) {
        SCOPED_TRACE(file);
        const std::filesystem::path folder = Paths::Data() / file;
        const std::string aside = std::string(file) + ".damaged-1";
        ASSERT_EQ(Drive(folder, "wait 5\n", "--level 5").exitCode, 0);
        CutToHalf(folder / file);

        // Killed as soon as the start has set the damaged file aside, within a second of it.
        for (int kill = 0; kill < 2; ++kill) {
            GameProcess game(folder, "wait 600\n");
            ASSERT_TRUE(AppearsWhileRunning(folder / aside, game));
            game.Kill();
        }
        const auto [shownCode, shown] = Drive(folder, "wait-for SaveNotice/Notice\ntree\n");
        EXPECT_EQ(shownCode, 0) << shown;
        EXPECT_THAT(shown, AllOf(HasSubstr(title), HasSubstr(aside)));

        // Closed: no start tells it again.
        const auto [closedCode, closed] =
            Drive(folder, "wait-for SaveNotice/Notice\ntap SaveNotice/Notice/Close\nwait 2\n");
        EXPECT_EQ(closedCode, 0) << closed;
        const auto [laterCode, later] = Drive(folder, "wait 10\ntree\n");
        EXPECT_EQ(laterCode, 0) << later;
        EXPECT_THAT(later, Not(HasSubstr(aside)));
        EXPECT_TRUE(std::filesystem::exists(folder / aside)) << "the damaged file is kept";
    }
}

} // namespace
