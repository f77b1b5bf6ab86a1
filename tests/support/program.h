#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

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

/// A program that runs in a process of its own until it is killed with SIGKILL, as a crash or a power cut ends it:
/// nothing of it runs after, no handler and no close. What it writes to both of its outputs is read as it goes.
class KilledProgram {
public:
    /// Its standard input is the file `input`, or empty.
    explicit KilledProgram(const std::vector<std::string>& arguments,
                           const std::filesystem::path& input = "/dev/null") {
        // Made before the fork: the child of a process with threads may only call what is safe in a signal handler.
        std::vector<char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) {
            throw std::runtime_error("Cannot make a pipe");
        }
        process = fork();
        if (process == 0) {
            const int in = open(input.c_str(), O_RDONLY);
            dup2(in, STDIN_FILENO);
            dup2(ends[1], STDOUT_FILENO);
            dup2(ends[1], STDERR_FILENO);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(ends[1]);
        output = ends[0];
    }
    KilledProgram(const KilledProgram&) = delete;
    KilledProgram& operator=(const KilledProgram&) = delete;
    ~KilledProgram() {
        Kill();
        close(output);
    }

    /// Reads until what it wrote holds a whole line that begins with `beginning`, and returns that line. Empty when it
    /// ended, or the time ran out, before.
    std::string WaitForLine(const std::string& beginning, std::chrono::seconds patience) {
        const auto end = std::chrono::steady_clock::now() + patience;
        for (;;) {
            for (std::size_t at = 0; (at = written.find(beginning, at)) != std::string::npos; ++at) {
                const std::size_t lineEnd = written.find('\n', at);
                if ((at == 0 || written[at - 1] == '\n') && lineEnd != std::string::npos) {
                    return written.substr(at, lineEnd - at);
                }
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            pollfd readable{.fd = output, .events = POLLIN, .revents = 0};
            if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0) {
                return "";
            }
            char buffer[4096];
            const ssize_t count = read(output, buffer, sizeof buffer);
            if (count <= 0) {
                return "";
            }
            written.append(buffer, count);
        }
    }

    /// Reads what it writes until it ends, or the time runs out; false then.
    bool WaitForEnd(std::chrono::seconds patience) {
        const auto end = std::chrono::steady_clock::now() + patience;
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            pollfd readable{.fd = output, .events = POLLIN, .revents = 0};
            if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0) {
                return false;
            }
            char buffer[4096];
            const ssize_t count = read(output, buffer, sizeof buffer);
            if (count <= 0) {
                return true;
            }
            written.append(buffer, count);
        }
    }

    /// The processes that it started itself.
    std::vector<pid_t> Children() const {
        std::vector<pid_t> children;
        const std::string id = std::to_string(process);
        std::ifstream listed("/proc/" + id + "/task/" + id + "/children");
        for (pid_t child = 0; listed >> child;) {
            children.push_back(child);
        }
        return children;
    }

    void Kill() {
        if (process > 0) {
            kill(process, SIGKILL);
            waitpid(process, nullptr, 0);
            process = -1;
        }
    }

    const std::string& Output() const { return written; }

private:
    pid_t process = -1;
    int output = -1;
    std::string written;
};
