#include "engine/platform/paths.h"

#include <sys/wait.h>

#include <gmock/gmock.h>

namespace {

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
    const std::filesystem::path game = std::filesystem::read_symlink("/proc/self/exe").replace_filename("zubzorph");
    for (const auto& [arguments, exitCode, message] : cases) {
        const std::string command =
            fmt::format("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '{}' --data-dir '{}' {} 2>&1",
                        game.string(), Paths::Data().string(), arguments);
        FILE* stream = popen(command.c_str(), "r");
        std::string output(4096, '\0');
        output.resize(fread(output.data(), 1, output.size(), stream));
        const int status = pclose(stream);
        EXPECT_EQ(WEXITSTATUS(status), exitCode) << arguments;
        EXPECT_THAT(output, testing::HasSubstr(message)) << arguments;
    }
}

} // namespace
