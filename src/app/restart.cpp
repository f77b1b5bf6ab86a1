/*
 * Starts the program again within the same process: the arguments are first stripped of the level
 * option, then execv loads the running executable anew with what is left.
 */
#include "app/restart.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include <fmt/format.h>

namespace {

constexpr char LEVEL_OPTION[] = "--level";

} // namespace

std::vector<std::string> RestartArguments(const std::vector<std::string>& arguments) {
    std::vector<std::string> kept;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        if (argument == LEVEL_OPTION) {
            // Skips the option's value too: `--level 5 --server X` keeps `--server X`.
            ++index;
        } else if (!argument.starts_with(std::string(LEVEL_OPTION) + "=")) {
            kept.push_back(argument);
        }
    }
    return kept;
}

void StartAgain(const std::vector<std::string>& arguments) {
    std::vector<char*> pointers;
    for (const std::string& argument : arguments) {
        pointers.push_back(const_cast<char*>(argument.c_str()));
    }
    // execv finds the end of the list by this null.
    pointers.push_back(nullptr);
    // This link names the running executable, whatever the working folder or the first argument.
    execv("/proc/self/exe", pointers.data());
    fmt::print(stderr, "Zub Zorph cannot start again: {}\n", std::strerror(errno));
}
