#include "engine/platform/preference_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "engine/platform/write_ahead_log.h"

namespace {

using std::filesystem::path;

constexpr mode_t OWNER_ONLY = S_IRUSR | S_IWUSR;
constexpr const char* LOG_SUFFIX = WriteAheadLog::SUFFIX;
constexpr const char* JOURNAL_SUFFIX = "-journal";
constexpr const char* DRAFT_SUFFIX = ".new";

// With a write-ahead log, a commit is atomic without waiting for the disk in the middle of a frame. Exclusive locking
// spares the shared-memory file, which a full disk could not provide. Waiting for the disk took a committing frame 0.7
// to 0.9 ms more at the median here, and 2 to 17 ms at the 99th percentile, against 0.14 ms for the whole commit
// without: only the commits that record what the player must not lose to a power cut wait (FLUSHED).
constexpr const char* EXCLUSIVE = "PRAGMA locking_mode = EXCLUSIVE";
constexpr const char* FLUSHED = "PRAGMA synchronous = FULL";
constexpr const char* UNFLUSHED = "PRAGMA synchronous = NORMAL";
constexpr const char* PREPARE =
    "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS save (id TEXT PRIMARY KEY, commits INTEGER NOT NULL) WITHOUT ROWID";

int OpenFolder(const path& folder) {
    std::error_code reportedByOpen;
    std::filesystem::create_directories(folder, reportedByOpen);
    return open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

/// SQLITE_ERROR is a table of another shape.
bool MeansDamage(const SQLite::Exception& error) {
    const int code = error.getErrorCode();
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR;
}

bool MeansFullDisk(const std::runtime_error& error) {
    const auto* failure = dynamic_cast<const SQLite::Exception*>(&error);
    return failure && (failure->getErrorCode() & 0xff) == SQLITE_FULL;
}

PreferenceStore::Value ValueOf(const SQLite::Column& column) {
    if (column.isInteger()) {
        return column.getInt();
    }
    if (column.isFloat()) {
        return static_cast<float>(column.getDouble());
    }
    // SQLite stores NaN as null.
    return column.isNull() ? PreferenceStore::Value(std::numeric_limits<float>::quiet_NaN()) : column.getString();
}

} // namespace

PreferenceStore::PreferenceStore(const path& folder, std::vector<IntegerRule> rules, std::vector<TextRule> textRules)
    : file(folder / FILE_NAME), rules(std::move(rules)), textRules(std::move(textRules)),
      folderLock(OpenFolder(folder)) {
    if (!folderLock.IsOpen()) {
        mayWrite = false;
        ReportFailure("its folder cannot be made or opened");
        return;
    }
    if (flock(folderLock.Number(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        throw Preferences::FolderInUse(fmt::format("Another copy of the game is running on {}", folder.string()));
    }
    if (!HoldFile()) {
        std::error_code unresolved;
        const path resolved = std::filesystem::weakly_canonical(file, unresolved);
        throw Preferences::FolderInUse(
            fmt::format("Another copy of the game is running on {}", (unresolved ? file : resolved).string()));
    }
    try {
        Load();
    } catch (const std::runtime_error& error) {
        mayWrite = false;
        ReportFailure(error.what());
    }
    if (saveId.empty()) {
        saveId = Guid::NewGuid().ToString();
    }
}

PreferenceStore::~PreferenceStore() {
    Commit();
}

void PreferenceStore::Set(std::string_view key, Value value) {
    const auto found = values.find(key);
    if (found == values.end() || found->second != value) {
        values.insert_or_assign(std::string(key), std::move(value));
        changedKeys.emplace(key);
    }
}

void PreferenceStore::Erase(std::string_view key) {
    if (const auto found = values.find(key); found != values.end()) {
        changedKeys.emplace(key);
        values.erase(found);
    }
}

std::int64_t PreferenceStore::CommitCount() const {
    return countsCommits && !changedKeys.empty() ? commits + 1 : commits;
}

void PreferenceStore::CountCommits(std::int64_t count) {
    countsCommits = true;
    if (count > commits) {
        commits = count;
        countChanged = true;
    }
}

bool PreferenceStore::Commit(bool flushes) {
    if (!isSaving) {
        return true;
    }
    if (changedKeys.empty() && !countChanged) {
        return true;
    }
    if (!mayWrite) {
        return false;
    }
    try {
        Connect();
        if (flushes) {
            database->exec(FLUSHED);
        }
        WriteChanges();
        if (flushes) {
            database->exec(UNFLUSHED);
        }
    } catch (const std::runtime_error& error) {
        // Closing would copy the log into the file and remove it, and on a full disk the next commit would pass in the
        // room that the log gave back, telling that saving works while the disk is as full as before. The connection
        // stays sound, and tries again once there is room.
        if (!MeansFullDisk(error)) {
            database.reset();
        } else if (flushes) {
            // The next commits wait for the disk only when asked to, as after a new connection.
            database->tryExec(UNFLUSHED);
        }
        ReportFailure(error.what());
        return false;
    }
    if (countsCommits && !changedKeys.empty()) {
        ++commits;
    }
    changedKeys.clear();
    countChanged = false;
    failure.clear();
    return true;
}

void PreferenceStore::Load() {
    const bool isThere = std::filesystem::exists(file);
    if (isThere && std::filesystem::is_empty(file)) {
        // SQLite gives every file that it writes a header, before it keeps a log beside it, and a new file is put in
        // place only with its header (see CreateFile), so an empty one has lost what it held. A log beside an empty
        // file holds only the last changes, which say nothing without the rest; SQLite would delete it as stale, so it
        // goes aside with the file.
        SetDamagedFileAside("it is empty");
        return;
    }
    // Read as SQLite reads them, they would give an older game than the player's without a word.
    if (const std::string loss = WriteAheadLog::LossOf(file); !loss.empty()) {
        SetDamagedFileAside(loss);
        return;
    }
    if (!isThere) {
        return;
    }
    try {
        SQLite::Database source(file.string(), SQLite::OPEN_READWRITE);
        source.exec(EXCLUSIVE);
        LoadFrom(source);
    } catch (const SQLite::Exception& error) {
        if (MeansDamage(error)) {
            SetDamagedFileAside(error.what());
        } else {
            LoadFromReadOnlyDisk();
        }
    }
}

void PreferenceStore::LoadFrom(SQLite::Database& source) {
    if (source.execAndGet("PRAGMA quick_check(1)").getString() != "ok") {
        throw SQLite::Exception("the file is damaged", SQLITE_CORRUPT);
    }
    if (!source.tableExists("preferences")) {
        return;
    }
    Values loaded;
    SQLite::Statement rows(source, "SELECT key, value FROM preferences");
    while (rows.executeStep()) {
        std::string key = rows.getColumn(0).getString();
        const SQLite::Column value = rows.getColumn(1);
        // Read as a default, such a value would go to the server in place of the player's own.
        if (const std::string damage = DamageOf(key, value); !damage.empty()) {
            throw SQLite::Exception(damage, SQLITE_CORRUPT);
        }
        loaded.emplace(std::move(key), ValueOf(value));
    }
    values = std::move(loaded);
    if (source.tableExists("save")) {
        SQLite::Statement save(source, "SELECT id, commits FROM save");
        if (save.executeStep()) {
            const SQLite::Column count = save.getColumn(1);
            if (!save.getColumn(0).isText() || !count.isInteger() || count.getInt64() < 0) {
                throw SQLite::Exception("the count of its commits does not read", SQLITE_CORRUPT);
            }
            saveId = save.getColumn(0).getString();
            commits = count.getInt64();
        }
    }
}

std::string PreferenceStore::DamageOf(const std::string& key, const SQLite::Column& value) const {
    if (value.isBlob()) {
        return fmt::format("{} holds bytes, which are never stored", key);
    }
    const bool isInt = value.isInteger() && std::in_range<int>(value.getInt64());
    if (value.isInteger() && !isInt) {
        return fmt::format("{} holds a number beyond those that are stored", key);
    }
    const auto rule = std::ranges::find(rules, key, &IntegerRule::key);
    if (rule != rules.end() && !(isInt && value.getInt() >= rule->minimum && value.getInt() <= rule->maximum)) {
        return fmt::format("{} is not a whole number from {} to {}", key, rule->minimum, rule->maximum);
    }
    const auto textRule = std::ranges::find(textRules, key, &TextRule::key);
    if (textRule != textRules.end() && !(value.isText() && textRule->reads(value.getString()))) {
        return fmt::format("{} does not read as what is stored there", key);
    }
    return "";
}

void PreferenceStore::LoadFromReadOnlyDisk() {
    if (!HasLog()) {
        SQLite::Database source(fmt::format("file:{}?immutable=1", Strings::EscapeUrl(file.string())),
                                SQLite::OPEN_READONLY | SQLite::OPEN_URI);
        LoadFrom(source);
        return;
    }
    // SQLite replays a log left by a kill only where it may lock and write. Without locks, which the folder's own lock
    // makes needless, and with the log's index kept in memory, it reads the file and its log as they stand. A later
    // write, once the disk takes one, replays the same log first, so that what it adds goes on from what was read here.
    SQLite::Database source(fmt::format("file:{}?mode=ro&vfs=unix-none", Strings::EscapeUrl(file.string())),
                            SQLite::OPEN_READONLY | SQLite::OPEN_URI);
    source.exec(EXCLUSIVE);
    LoadFrom(source);
}

bool PreferenceStore::HoldFile() {
    if (fileLock) {
        return true;
    }
    // Wherever a link leads. Not blocking, as the file may be a pipe; what cannot be opened is for SQLite to tell of.
    const int number = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (number < 0) {
        return true;
    }
    fileLock.emplace(number);
    if (flock(number, LOCK_EX | LOCK_NB) != 0) {
        const bool isHeld = errno == EWOULDBLOCK;
        fileLock.reset();
        return !isHeld;
    }
    return true;
}

bool PreferenceStore::HasLog() const {
    const path log = file.string() + LOG_SUFFIX;
    return std::filesystem::exists(log) && !std::filesystem::is_empty(log);
}

void PreferenceStore::SetDamagedFileAside(std::string_view damage) {
    // The hold goes with the file; the new one is held once it is made.
    fileLock.reset();
    if (!std::filesystem::exists(file)) {
        // The log goes aside under the name that the file would have had.
        Files::Write(file, "");
    }
    const path aside = Files::SetAside(file, {LOG_SUFFIX});
    setAsideFile = aside;
    Log::Notice(fmt::format("The saved game was damaged: {}. It is kept as {}, and the game starts anew.", damage,
                            aside.string()));
}

void PreferenceStore::Connect() {
    if (database) {
        return;
    }
    if (!std::filesystem::exists(file)) {
        CreateFile();
    }
    if (!HoldFile()) {
        // Another copy made the file through a link in the time since this one found none.
        mayWrite = false;
        throw std::runtime_error("another copy of the game is running on the same saved game");
    }
    database = std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE);
    database->exec(EXCLUSIVE);
    database->exec(PREPARE);
}

void PreferenceStore::CreateFile() {
    // Made whole under another name and then put in place, so that a kill or a full disk in the middle of the making
    // leaves nothing that a later start could take for a damaged save.
    const path draft = file.string() + DRAFT_SUFFIX;
    const auto removeDraft = [&draft] {
        std::error_code ignored;
        for (const char* suffix : {"", LOG_SUFFIX, JOURNAL_SUFFIX}) {
            std::filesystem::remove(draft.string() + suffix, ignored);
        }
    };
    removeDraft();
    try {
        // Made here because SQLite would let everyone read it. Its log takes the same mode.
        if (const FileDescriptor made(open(draft.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, OWNER_ONLY));
            !made.IsOpen()) {
            throw std::system_error(errno, std::generic_category());
        }
        {
            SQLite::Database made(draft.string(), SQLite::OPEN_READWRITE);
            made.exec(EXCLUSIVE);
            made.exec(PREPARE);
        }
        // Closing copies the log into the file, and deletes it unless that failed.
        if (std::filesystem::exists(draft.string() + LOG_SUFFIX)) {
            throw std::runtime_error("the new file could not be completed");
        }
        std::filesystem::rename(draft, file);
    } catch (const std::runtime_error&) {
        removeDraft();
        throw;
    }
}

void PreferenceStore::WriteChanges() {
    SQLite::Transaction transaction(*database);
    SQLite::Statement put(*database, "INSERT OR REPLACE INTO preferences VALUES (?, ?)");
    SQLite::Statement remove(*database, "DELETE FROM preferences WHERE key = ?");
    for (const std::string& key : changedKeys) {
        const auto found = values.find(key);
        SQLite::Statement& statement = found == values.end() ? remove : put;
        statement.bind(1, key);
        if (found != values.end()) {
            std::visit([&](const auto& value) { put.bind(2, value); }, found->second);
        }
        statement.exec();
        statement.reset();
    }
    SQLite::Statement count(*database, "REPLACE INTO save VALUES (?, ?)");
    count.bind(1, saveId);
    count.bind(2, static_cast<int64_t>(CommitCount()));
    count.exec();
    transaction.commit();
}

void PreferenceStore::ReportFailure(std::string_view reason) {
    if (std::exchange(failure, std::string(reason)).empty()) {
        Log::Notice(
            fmt::format("Progress cannot be saved to {}: {}. The game goes on without saving.", file.string(), reason));
    }
}
