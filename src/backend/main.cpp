#include "backend/server.h"
#include "engine/platform/paths.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <csignal>
#include <malloc.h>
#include <sys/resource.h>
#include <thread>

namespace {

constexpr int DEFAULT_PORT = 8642;
/// The workers never wait but for the data's lock, so more of them than cores only take the core from the one that
/// holds it.
constexpr unsigned MIN_THREADS = 4;
constexpr unsigned MAX_THREADS = 32;
/// From this size an allocation is mapped on its own and unmapped when freed. Below it, a player's large records and
/// their answers reuse freed memory: mapping each anew costs a fault for every page, and faults of all workers queue on
/// one lock, the one that holds the data among them.
constexpr int OWN_MAPPING_BYTES = 4 * 1024 * 1024;
/// What each pool keeps free at its top, and how many pools the workers share, bound what is kept after a burst.
constexpr int KEPT_FREE_BYTES = 8 * 1024 * 1024;
constexpr int POOLS = 4;

/// Call it before any thread starts, so that only sigwait receives these signals.
sigset_t BlockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

/// Each caller holds a file while its connection is open, and the server keeps as many as it may open: callers that
/// wait by the thousand then shut out no one.
void RaiseFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

} // namespace

int main(int argc, char** argv) try {
    // By default both sizes grow with the largest block freed, so that after a burst of large answers every worker
    // would keep that much for good.
    mallopt(M_MMAP_THRESHOLD, OWN_MAPPING_BYTES);
    mallopt(M_TRIM_THRESHOLD, KEPT_FREE_BYTES);
    mallopt(M_ARENA_MAX, POOLS);
    backend::Options options = backend::Options::FromAssets(Paths::Assets(), Paths::Baked());
    options.port = DEFAULT_PORT;
    options.threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), MIN_THREADS, MAX_THREADS));

    CLI::App app("The stand-in game server of Zub Zorph. It listens on loopback only.");
    app.add_option("--port", options.port, "0 takes a free one")->check(CLI::Range(0, 65535))->capture_default_str();
    app.add_option("--data-dir", options.dataFolder, "Where the accounts are stored")->required();
    app.add_option("--seed", options.seed, "Decides the simulated players")->capture_default_str();
    CLI11_PARSE(app, argc, argv);
    std::filesystem::create_directories(options.dataFolder);
    options.ReadSettings(options.dataFolder / "settings.yaml");

    RaiseFileLimit();
    const sigset_t stopSignals = BlockStopSignals();
    const backend::Server server(options);
    fmt::print("Serving {}\n", server.ApiUrl());
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    return 0;
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
