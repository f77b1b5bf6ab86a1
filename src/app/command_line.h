#pragma once

#include <optional>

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
