#pragma once

#include <optional>
#include <string>

#include <CLI/CLI.hpp>

/// Gives the exit code when the program should stop here: 0 after `--help`, 2 after a bad option and the usage.
inline std::optional<int> ParseCommandLine(CLI::App& app, int argc, char** argv) {
    constexpr int BAD_USAGE = 2;
    app.failure_message(CLI::FailureMessage::help);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? 0 : BAD_USAGE;
    }
    return std::nullopt;
}

/// `--level N`, for the game and the driver alike. N may be one past the last level, where the game goes on with
/// replays of earlier ones.
inline void AddLevelOption(CLI::App& app, std::optional<int>& level) {
    constexpr int PAST_THE_LAST_LEVEL = 101;
    app.add_option("--level", level,
                   "Make a new profile that starts at level N, from 1 to " + std::to_string(PAST_THE_LAST_LEVEL))
        ->type_name("N")
        ->check(CLI::Range(1, PAST_THE_LAST_LEVEL).description(""));
}
