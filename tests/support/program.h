#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

/// What a program of the build said and how it ended.
struct ProgramOutcome {
    int exitCode;
    std::string output;
};

/// A program that the build puts beside the tests.
inline std::filesystem::path ProgramOfTheBuild(const std::string& name) {
    return std::filesystem::read_symlink("/proc/self/exe").replace_filename(name);
}

/// Runs a shell command, and takes what it writes to both of its outputs.
inline ProgramOutcome RunCommand(const std::string& command) {
    FILE* stream = popen((command + " 2>&1").c_str(), "r");
    std::string output;
    for (char buffer[4096]; const std::size_t read = fread(buffer, 1, sizeof buffer, stream);) {
        output.append(buffer, read);
    }
    const int status = pclose(stream);
    return {WEXITSTATUS(status), output};
}
