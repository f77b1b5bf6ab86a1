#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/platform/file_descriptor.h"

namespace SQLite {
class Column;
class Database;
} // namespace SQLite

/// The values behind Preferences and their SQLite file. It holds its folder and its file against other copies while
/// it lives.
class PreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    static constexpr const char* FILE_NAME = "preferences.sqlite";

    /// A value that must read as a whole number from `minimum` to `maximum`, where it is stored at all.
    struct IntegerRule {
        std::string key;
        int minimum = 0;
        int maximum = 0;
    };

    /// A value that must be a text that `reads` accepts, where it is stored at all.
    struct TextRule {
        std::string key;
        bool (*reads)(std::string_view text) = nullptr;
    };

    /// Throws Preferences::FolderInUse. No trouble with the disk or the file throws: it is logged. A file that holds a
    /// value against one of the rules, or one of a kind that is never stored (bytes, or a number beyond an int), is
    /// damaged, as a file that SQLite cannot read is.
    explicit PreferenceStore(const std::filesystem::path& folder, std::vector<IntegerRule> rules = {},
                             std::vector<TextRule> textRules = {});
    /// Commits.
    ~PreferenceStore();

    const Values& All() const { return values; }
    /// Whether a commit now would try to write.
    bool HasChangesToWrite() const { return isSaving && mayWrite && !changedKeys.empty(); }
    void Set(std::string_view key, Value value);
    void Erase(std::string_view key);

    /// Writes all changes or none. After a failure they stay due; only the first failure in a row is logged. A commit
    /// that `flushes` returns once the disk holds it, which a power cut cannot take back; the others can be lost so.
    bool Commit(bool flushes = false);
    void StopSaving() { isSaving = false; }

    /// Why progress is not being saved, while that lasts; empty once a commit succeeds.
    const std::string& Failure() const { return failure; }
    /// Whether a failed commit is tried again. Not when the folder could not be claimed or the file could not be read.
    bool TriesAgain() const { return mayWrite; }
    /// Where a damaged file found at opening was set aside; empty if none was.
    const std::filesystem::path& SetAsideFile() const { return setAsideFile; }

    /// The name of this save, made with its file.
    const std::string& SaveId() const { return saveId; }
    /// The number of the commit that holds what the store holds now: the last one written, or the next while changes
    /// wait. It grows only once CountCommits has been called in the run.
    std::int64_t CommitCount() const;
    /// Counts each commit from now on, going on from `count` where that is higher than the save's own.
    void CountCommits(std::int64_t count);
    /// Whether CommitCount names a commit that a commit now would write.
    bool IsCommitCountAhead() const { return countsCommits && HasChangesToWrite(); }

private:
    void Load();
    void LoadFrom(SQLite::Database& source);
    /// Why a stored value does not read as what it must be; empty when it does.
    std::string DamageOf(const std::string& key, const SQLite::Column& value) const;
    void LoadFromReadOnlyDisk();
    /// Whether a log of commits not yet copied into the file lies beside it, as a kill leaves it.
    bool HasLog() const;
    void SetDamagedFileAside(std::string_view damage);
    /// Holds the file itself, wherever a link leads, against a copy of the game on another folder whose save is the
    /// same file. False when another copy holds it; true also when there is no file yet to hold.
    bool HoldFile();
    void Connect();
    void CreateFile();
    void WriteChanges();
    void ReportFailure(std::string_view reason);

    std::filesystem::path file;
    std::vector<IntegerRule> rules;
    std::vector<TextRule> textRules;
    FileDescriptor folderLock;
    /// Closed only after the database: closing any descriptor of the file drops the locks that SQLite holds on it.
    std::optional<FileDescriptor> fileLock;
    std::unique_ptr<SQLite::Database> database;
    Values values;
    std::set<std::string> changedKeys;
    /// Off when the folder is not ours or its file could not be read: writing would mix two players' states.
    bool mayWrite = true;
    std::string failure;
    std::filesystem::path setAsideFile;
    bool isSaving = true;
    std::string saveId;
    /// Of the last commit written.
    std::int64_t commits = 0;
    bool countsCommits = false;
    /// Whether the count has been raised since the last commit.
    bool countChanged = false;
};
