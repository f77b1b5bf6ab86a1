#pragma once

#include "engine/platform/files.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

/// What a program wrote to its files, and when it had the disk hold them, as strace records it for a program run under
/// it: a power cut keeps of a file only what its last flush held, where the disk honours flushes.
class FlushTrace {
public:
    explicit FlushTrace(std::filesystem::path trace) : trace(std::move(trace)) {}

    /// The command that runs `arguments` under strace, recording into the trace.
    std::vector<std::string> Around(const std::vector<std::string>& arguments) const {
        std::vector<std::string> command = {"/usr/bin/env", "strace", "-f", "-qq", "-y", "-s", "0"};
        command.insert(command.end(), {"-e", "trace=pwrite64,fsync,fdatasync", "-e", "signal=none"});
        command.insert(command.end(), {"-o", trace.string()});
        command.insert(command.end(), arguments.begin(), arguments.end());
        return command;
    }

    /// How many bytes of the file a flush had made durable, from its start: the end of the last write before the last
    /// flush that succeeded. A write at the very start begins the file anew, as a log does when it restarts.
    std::uintmax_t FlushedBytes(const std::filesystem::path& file) const {
        // "PID pwrite64(FD<PATH>, ""..., COUNT, OFFSET) = WRITTEN", or its beginning, "<unfinished ...>", and
        // "PID <... pwrite64 resumed>) = WRITTEN" later.
        static const std::regex WRITE(R"(^(\d+) +pwrite64\(\d+<([^<>]*)>, ""\.*, (\d+), (\d+))");
        static const std::regex FLUSH(R"(^(\d+) +f(?:data)?sync\(\d+<([^<>]*)>(.*))");
        static const std::regex RESUMED(R"(^(\d+) +<\.\.\. f(?:data)?sync resumed>(.*))");
        std::uintmax_t written = 0;
        std::uintmax_t flushed = 0;
        // Each thread's flush of the file that has yet to return.
        std::map<std::string, bool> flushing;
        const auto ended = [&](const std::string& result) {
            if (result.find(") = 0") != std::string::npos) {
                flushed = written;
            }
        };
        std::istringstream lines(Files::Read(trace));
        for (std::string line; std::getline(lines, line);) {
            std::smatch match;
            if (std::regex_search(line, match, WRITE)) {
                if (match[2] == file.string()) {
                    const std::uintmax_t offset = std::stoull(match[4]);
                    const std::uintmax_t end = offset + std::stoull(match[3]);
                    written = offset == 0 ? end : std::max(written, end);
                }
            } else if (std::regex_search(line, match, FLUSH)) {
                if (match[2] == file.string()) {
                    const std::string rest = match[3];
                    if (rest.find("<unfinished") != std::string::npos) {
                        flushing[match[1]] = true;
                    } else {
                        ended(rest);
                    }
                }
            } else if (std::regex_search(line, match, RESUMED)) {
                if (std::exchange(flushing[match[1]], false)) {
                    ended(match[2]);
                }
            }
        }
        return flushed;
    }

    /// Leaves of the file only what a power cut would.
    void CutToFlushed(const std::filesystem::path& file) const {
        std::filesystem::resize_file(file, std::min(FlushedBytes(file), std::filesystem::file_size(file)));
    }

private:
    std::filesystem::path trace;
};
