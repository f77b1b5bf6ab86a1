/*
 * Keeps a capped list of timestamped lines in memory and hands the joined text to the crash
 * reporter after each addition. The list reaches the stored preferences only through Save and
 * comes back through Load, which replaces whatever was gathered before it.
 */
#include "game/foundation/diagnostics/game_activity_history.h"

#include "engine/core/clock.h"
#include "engine/services/crash_reports.h"
#include "game/foundation/storage/stored_record.h"

namespace {

constexpr std::size_t MAX_LINES = 100;

PerRun<std::vector<std::string>> history;

} // namespace

void GameActivityHistory::AddLine(const std::string& text) {
    history->insert(history->begin(), fmt::format("({}) {}", Clock::Now().ToString(), text));
    // The minimum keeps a short list from being padded with empty lines: 3 stay 3, while 101
    // become 100.
    history->resize(std::min(history->size(), MAX_LINES));
    Service<CrashReports>().SetCustomKey("Game Activity History", ActivityHistory());
}

std::string GameActivityHistory::ActivityHistory() {
    std::string text;
    for (const std::string& line : *history) {
        text.append(line).push_back('\n');
    }
    return text;
}

void GameActivityHistory::Load() {
    if (auto stored = QZPlayerPrefs::GetRecord<std::vector<std::string>>(PlayerprefKeys::gameActivityHistory)) {
        history = std::move(*stored);
    }
}

void GameActivityHistory::Save() {
    if (!history->empty()) {
        QZPlayerPrefs::SetRecord(PlayerprefKeys::gameActivityHistory, *history);
    }
}
