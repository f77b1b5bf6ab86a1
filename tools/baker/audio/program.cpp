/*
 * Runs external programs that exchange files in a temporary folder. The standard output and error
 * of each run go to a log file in that folder, whose text is returned on success and becomes part
 * of the exception on failure. The caller waits until the program has ended.
 */
#include "baker/audio/program.h"

#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

namespace baker {

Workbench::Workbench() {
    std::string pattern = std::filesystem::temp_directory_path() / "zubzorph-bake-XXXXXX";
    // mkdtemp replaces the Xs in place, so `pattern` holds the real name afterwards.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error(fmt::format("cannot make {}: {}", pattern, std::strerror(errno)));
    }
    folder = pattern;
}

Workbench::~Workbench() {
    std::error_code ignored;
    // The overload with an error code is used because a destructor must not throw.
    std::filesystem::remove_all(folder, ignored);
}

Path Workbench::NewFile(std::string_view extension) {
    // One counter serves all extensions, so 0.mid may be followed by 1.log. Only a name is made
    // here, not the file.
    return folder / fmt::format("{}{}", fileCount++, extension);
}

std::string Workbench::Run(Arguments command) {
    std::vector<char*> words;
    for (std::string& word : command) {
        // These pointers lead into the strings of `command`, which must stay unchanged until the
        // program is started.
        words.push_back(word.data());
    }
    // The argument list of posix_spawnp ends with a null pointer.
    words.push_back(nullptr);

    const Path log = NewFile(".log");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT, 0600);
    // Must follow the opening of standard output, so that errors go to the same log.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    const int error = posix_spawnp(&child, words[0], &actions, nullptr, words.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns its error number instead of setting errno.
    if (error != 0) {
        throw std::runtime_error(fmt::format("cannot run {}: {}", command[0], std::strerror(error)));
    }

    int status = 0;
    // A program ended by a signal counts as failed, like one with a nonzero exit code.
    const bool succeeded = waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::string output = ReadFile(log);
    if (!succeeded) {
        throw std::runtime_error(fmt::format("{} failed: {}", command[0], output));
    }
    return output;
}

std::vector<std::string> SplitWords(std::string_view text) {
    std::istringstream stream{std::string(text)};
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

void AppendWords(Arguments& arguments, std::string_view text) {
    for (std::string& word : SplitWords(text)) {
        arguments.push_back(std::move(word));
    }
}

} // namespace baker
