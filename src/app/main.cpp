#include "app/command_line.h"
#include "app/game_run.h"
#include "app/local_backend.h"
#include "app/restart.h"
#include "backend/server.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio_output.h"
#include "engine/core/clock.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/platform/config.h"
#include "engine/platform/paths.h"
#include "engine/platform/window.h"

namespace {

struct Options {
    std::filesystem::path dataFolder = Paths::DefaultData();
    std::string server;
    std::optional<int> level;
    std::string fixture;
};

/// Tells whether the game asked to start again.
bool Play(const Options& options) {
    // Declared first, so that it closes last, but opened only once the data folder is ours: a start that is refused
    // flashes no window. The profile that --level makes waits for the window, so that a failed start leaves none.
    std::optional<Window> window;
    // Declared before the run, so that it still answers while the game quits.
    std::optional<backend::Server> localServer;
    GameRun run(options.dataFolder, Clock::UtcNow().Ticks());
    if (options.level) {
        run.RefuseToReplaceAProfile();
    }
    window.emplace("Zub Zorph");
    if (!AudioOutput::OpenSpeakers()) {
        Log::Warning("No sound device was found; the game will be silent");
    }
    if (options.level) {
        run.CreateProfileAt(*options.level);
    }

    std::string server = options.server.empty() ? Config::Get("server.address") : options.server;
    if (server.empty()) {
        server = localServer.emplace(LocalBackendOptions()).BaseUrl();
    }
    if (options.fixture.empty()) {
        run.Start(server);
    } else {
        Assets::AddRoot(Paths::TestAssets());
        run.Start(server, options.fixture);
    }
    window->Run();
    return FrameLoop::IsRestartRequested();
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app("Zub Zorph: tap groups of bubbles, fire boosters, clear blocks.", "./play");
    app.add_option("--data-dir", options.dataFolder, "Where the player's data lives")
        ->type_name("DIR")
        ->capture_default_str();
    app.add_option("--server", options.server, "A game server to use instead of the built-in one")->type_name("URL");
    AddLevelOption(app, options.level);
    app.add_option("--fixture", options.fixture, "Show a scene of the tests instead of the game")->group("");
    if (const auto exitCode = ParseCommandLine(app, argc, argv)) {
        return *exitCode;
    }

    bool restart = false;
    try {
        restart = Play(options);
    } catch (const std::exception& error) {
        fmt::print(stderr, "Zub Zorph cannot start: {}\n", error.what());
        Window::ShowError("Zub Zorph cannot start", error.what());
        return 1;
    }
    if (restart) {
        // Everything is closed by now, the data folder too, so the new start finds it free.
        StartAgain(RestartArguments({argv, argv + argc}));
    }
    return Log::TakeExceptions().empty() ? 0 : 1;
}
