/*
 * Keeps the user, the custom keys and the latest log lines in memory, and writes them out below
 * each exception. They stay in place after a report, so a later one repeats them.
 */
#include "engine/core/clock.h"
#include "engine/services/crash_reports.h"
#include "standins/capped_log_file.h"

#include <deque>
#include <map>

namespace {

/// Writes each report to a local file instead of sending it.
class LocalCrashReports : public CrashReports {
public:
    // The user is stored among the custom keys, so a custom key called "User" would replace it.
    void SetUserId(const std::string& userId) override { keys["User"] = userId; }
    void SetCustomKey(const std::string& key, const std::string& value) override { keys[key] = value; }

    void Log(const std::string& line) override {
        lines.push_back(line);
        // Checked after adding, so 64 lines at most remain: the 65th pushes out the oldest.
        if (lines.size() > MAX_LINES) {
            lines.pop_front();
        }
    }

    void LogException(const std::string& description) override {
        file.AppendLine(fmt::format("{} {}", Clock::UtcNow(), description));
        for (const auto& [key, value] : keys) {
            file.AppendLine(fmt::format("  {}: {}", key, value));
        }
        for (const std::string& line : lines) {
            file.AppendLine("  > " + line);
        }
    }

private:
    static constexpr std::size_t MAX_LINES = 64;

    std::map<std::string, std::string> keys;
    std::deque<std::string> lines;
    CappedLogFile file{"crash-reports.log"};
};

const Provide<CrashReports, LocalCrashReports> crashReports;

} // namespace
