/*
 * Keeps unsent request bodies as text files under random names, with the list of names in a
 * preference. Add makes room, writes the file and then saves the list; a sender takes OldestName,
 * reads it and deletes it. Delete normally changes the list in memory alone, so the stored one can
 * lag behind until the next Add or ForgetIfEmpty.
 */
#include "game/services/tracking/batch_files.h"

#include "engine/core/random.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/foundation/storage/stored_record.h"

namespace {

std::filesystem::path FileOf(const std::string& name) {
    return BatchFiles::Folder() / (name + ".txt");
}

} // namespace

std::filesystem::path BatchFiles::Folder() {
    return Paths::Data() / "EventLogs";
}

BatchFiles::BatchFiles() {
    if (auto stored = QZPlayerPrefs::GetRecord<std::vector<std::string>>(PlayerprefKeys::cachedEventLogs)) {
        names = std::move(*stored);
    }
    // The names become parts of paths that are read and deleted, so a stored entry that is no
    // plain file name must not get that far.
    std::erase_if(names, [](const std::string& name) { return !Files::IsPlainName(name); });
}

bool BatchFiles::Add(const std::string& body, int maxFiles) {
    // Without this check, a body that can never fit would first drive out every stored file.
    if (body.size() > MAX_BYTES) {
        return false;
    }
    while (!names.empty() && StoredBytes() + body.size() > MAX_BYTES) {
        // A copy, because Delete erases the name from the list and a reference to its last element
        // would dangle.
        const std::string newest = names.back();
        Delete(newest);
    }
    const std::string name = Guid::NewGuid().ToString();
    if (!Files::TryWrite(FileOf(name), body)) {
        return false;
    }
    // Leaves room for one more: with 3 files and a cap of 3, one goes and the new one makes 3
    // again. A cap of 0 still keeps the new file.
    while (!names.empty() && std::ssize(names) >= maxFiles) {
        const std::string newest = names.back();
        Delete(newest);
    }
    names.push_back(name);
    SaveNames();
    return true;
}

std::optional<std::string> BatchFiles::OldestName() const {
    return names.empty() ? std::nullopt : std::optional(names.front());
}

std::string BatchFiles::Read(const std::string& name) const {
    return Files::TryRead(FileOf(name)).value_or("");
}

void BatchFiles::Delete(const std::string& name) {
    std::erase(names, name);
    std::error_code error;
    const bool wasThere = std::filesystem::remove(FileOf(name), error);
    if (error) {
        QZDebugger::LogError("EventTrackingAPI > Could not delete the local event logs file:", name);
        // Or the next start would find the file and send it once more.
        SaveNames();
    } else if (!wasThere) {
        QZDebugger::LogError("EventTrackingAPI > There is no such file to delete:", name);
    }
}

void BatchFiles::ForgetIfEmpty() const {
    if (names.empty()) {
        QZPlayerPrefs::DeleteKey(PlayerprefKeys::cachedEventLogs);
    }
}

std::uintmax_t BatchFiles::StoredBytes() const {
    std::uintmax_t total = 0;
    for (const std::string& name : names) {
        std::error_code missing;
        const std::uintmax_t size = std::filesystem::file_size(FileOf(name), missing);
        // On failure file_size returns the largest possible number, which would wreck the sum; a
        // missing file counts as 0.
        total += missing ? 0 : size;
    }
    return total;
}

void BatchFiles::SaveNames() const {
    QZPlayerPrefs::SetRecord(PlayerprefKeys::cachedEventLogs, names);
}
