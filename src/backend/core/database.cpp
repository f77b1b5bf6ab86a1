#include "backend/core/database.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include "engine/platform/files.h"
#include "engine/platform/write_ahead_log.h"

namespace backend {
namespace {

constexpr int BUSY_TIMEOUT_MILLISECONDS = 2000;
/// How long the log may grow before it is copied into the file: SQLite's own choice.
constexpr int LOGGED_PAGES_BEFORE_COPY = 1000;
/// The log starts anew only at a write after a whole copy, which writes in a row can keep from happening: at this
/// length the commit copies what is left itself, waiting for a copy under way, so that the next write starts anew.
constexpr int LOGGED_PAGES_AT_MOST = 2 * LOGGED_PAGES_BEFORE_COPY;

/// Rewinds a statement however its use ends, so that it holds no read lock.
struct Rewind {
    SQLite::Statement& statement;

    ~Rewind() { statement.tryReset(); }
};

/// A file that SQLite reads, but whose tables have another shape than the server's.
struct NotTheServers : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool MeansDamage(const SQLite::Exception& error) {
    return error.getErrorCode() == SQLITE_CORRUPT || error.getErrorCode() == SQLITE_NOTADB;
}

/// Why the file has lost what it held, though SQLite would take it for a sound one, or for a new database and delete
/// the log beside it; empty when it has not. A new file is never empty, as it is made whole under another name before
/// it takes its own.
std::string LossOf(const std::filesystem::path& file) {
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error) && std::filesystem::file_size(file, error) == 0 && !error) {
        return "it is empty";
    }
    return WriteAheadLog::LossOf(file);
}

/// A commit returns once the disk holds its end of the log, so that an answer sent after it is never taken back by a
/// power cut. Copying the log into the file waits for the disk whatever the setting.
void Prepare(SQLite::Database& connection) {
    connection.exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL");
}

/// Why the file is not the server's: a table or a view that it holds under a name of the schema, without a column that
/// the schema gives it. Empty when there is none; the schema adds what the file does not hold at all.
std::string OtherShapeOf(SQLite::Database& connection, Sql schema) {
    SQLite::Database model(":memory:", SQLite::OPEN_READWRITE);
    model.exec(schema.text);
    SQLite::Statement columns(model, "SELECT m.name, c.name FROM sqlite_schema AS m, pragma_table_info(m.name) AS c "
                                     "WHERE m.type IN ('table', 'view')");
    SQLite::Statement held(connection, "SELECT count(*), count(*) FILTER (WHERE name = ?2) FROM pragma_table_info(?1)");
    while (columns.executeStep()) {
        const std::string table = columns.getColumn(0).getString();
        const std::string column = columns.getColumn(1).getString();
        held.bind(1, table);
        held.bind(2, column);
        held.executeStep();
        const bool isHeld = held.getColumn(0).getInt() == 0 || held.getColumn(1).getInt() > 0;
        held.reset();
        if (!isHeld) {
            return fmt::format("its {} has no {}", table, column);
        }
    }
    return "";
}

/// Throws NotTheServers where the file already holds tables of another shape, which the schema would not change.
void ApplySchema(SQLite::Database& connection, Sql schema) {
    try {
        SQLite::Transaction transaction(connection);
        connection.exec(schema.text);
        transaction.commit();
    } catch (const SQLite::Exception& error) {
        // The schema only adds what is missing: an error of SQL is a name that the file gives to something else.
        if (error.getErrorCode() == SQLITE_ERROR) {
            throw NotTheServers(error.what());
        }
        throw;
    }
}

/// Makes a new file with its header, under another name first, so that a kill leaves no empty file in its place.
void Create(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    const fs::path draft = file.string() + ".new";
    fs::remove(draft);
    {
        SQLite::Database made(draft.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        fs::permissions(draft, fs::perms::owner_read | fs::perms::owner_write);
        Prepare(made);
    }
    fs::rename(draft, file);
}

std::unique_ptr<SQLite::Database> Connect(const std::filesystem::path& file, Sql schema) {
    namespace fs = std::filesystem;
    fs::create_directories(file.parent_path());
    if (!fs::exists(file)) {
        Create(file);
    }
    auto connection =
        std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE, BUSY_TIMEOUT_MILLISECONDS);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    // Before anything is written, so that a file that is not the server's is set aside as it was found.
    if (connection->execAndGet("PRAGMA quick_check(1)").getString() != "ok") {
        throw SQLite::Exception("the file is damaged", SQLITE_CORRUPT);
    }
    if (const std::string otherShape = OtherShapeOf(*connection, schema); !otherShape.empty()) {
        throw NotTheServers(otherShape);
    }
    Prepare(*connection);
    ApplySchema(*connection, schema);
    return connection;
}

/// A damaged file, or one that is not the server's, is kept with its log for a look by hand, and the server starts
/// anew beside it.
std::unique_ptr<SQLite::Database> Open(const std::filesystem::path& file, Sql schema,
                                       const std::function<void(const std::filesystem::path&)>& onSetAside) {
    if (file.empty()) {
        auto connection = std::make_unique<SQLite::Database>(":memory:", SQLite::OPEN_READWRITE);
        ApplySchema(*connection, schema);
        return connection;
    }
    std::string damage = LossOf(file);
    std::string otherShape;
    if (damage.empty()) {
        try {
            return Connect(file, schema);
        } catch (const NotTheServers& error) {
            otherShape = error.what();
        } catch (const SQLite::Exception& error) {
            if (!MeansDamage(error)) {
                throw;
            }
            damage = error.what();
        }
    }
    if (!std::filesystem::exists(file)) {
        // The log goes aside under the name that the file would have had.
        Files::Write(file, "");
    }
    // Marked as yet to be told only where someone tells the player; a server of its own has only its output.
    const std::filesystem::path aside = Files::SetAside(file, {WriteAheadLog::SUFFIX, "-shm"}, bool(onSetAside));
    const std::string what = otherShape.empty()
                                 ? fmt::format("{} was damaged ({})", file.string(), damage)
                                 : fmt::format("{} is not the server's file ({})", file.string(), otherShape);
    fmt::print(stderr,
               "Backend: server data lost. {}; it is kept as {}, and the server starts anew, without the accounts and "
               "teams that it held.\n",
               what, aside.string());
    auto connection = Connect(file, schema);
    if (onSetAside) {
        onSetAside(aside);
    }
    return connection;
}

} // namespace

bool Row::Has(const char* column) const {
    return !statement.isColumnNull(column);
}

std::int64_t Row::Long(const char* column) const {
    return statement.getColumn(column).getInt64();
}

std::string Row::Text(const char* column) const {
    return statement.getColumn(column).getString();
}

Database::Database(const std::filesystem::path& file, Sql schema,
                   const std::function<void(const std::filesystem::path&)>& onSetAside)
    // Before the copying thread starts: a schema that cannot be applied throws out of here, and a thread left running
    // by a constructor that throws would end the process.
    : connection(Open(file, schema, onSetAside)) {
    connection->exec("PRAGMA foreign_keys = ON");
    if (!file.empty()) {
        // SQLite would copy the log at the commit that makes it long, syncing the disk, which can take tens of
        // milliseconds while every other request waits for the data. Where no second connection can be had, it still
        // does.
        try {
            copier =
                std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE, BUSY_TIMEOUT_MILLISECONDS);
            copier->exec("PRAGMA synchronous = NORMAL");
            sqlite3_wal_hook(
                connection->getHandle(),
                [](void* database, sqlite3* connection, const char* name, int loggedPages) {
                    if (loggedPages >= LOGGED_PAGES_AT_MOST) {
                        sqlite3_wal_checkpoint_v2(connection, name, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
                    } else if (loggedPages >= LOGGED_PAGES_BEFORE_COPY) {
                        auto& self = *static_cast<Database*>(database);
                        const std::scoped_lock lock(self.copyMutex);
                        self.isCopyDue = true;
                        self.copyDue.notify_one();
                    }
                    return SQLITE_OK;
                },
                this);
            copying = std::thread([this] { CopyLog(); });
        } catch (const SQLite::Exception& error) {
            copier.reset();
            fmt::print(stderr, "Backend: its log of changes is copied at commits: {}\n", error.what());
        }
    }
}

Database::~Database() {
    if (copying.joinable()) {
        {
            const std::scoped_lock lock(copyMutex);
            isClosing = true;
        }
        copyDue.notify_one();
        copying.join();
    }
    // The last connection closed copies what is left and removes the log.
    copier.reset();
}

void Database::CopyLog() {
    for (;;) {
        {
            std::unique_lock lock(copyMutex);
            copyDue.wait(lock, [this] { return isCopyDue || isClosing; });
            if (isClosing) {
                return;
            }
            isCopyDue = false;
        }
        // Passive: it copies what no reader still needs and waits for no one, writers included. The next commit after
        // a whole copy starts the log anew, and one after a partial copy finds it long again.
        sqlite3_wal_checkpoint_v2(copier->getHandle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
}

void Database::InTransaction(const std::function<void()>& work) {
    SQLite::Transaction transaction(*connection);
    work();
    transaction.commit();
}

int Database::Run(Sql sql, SqlValues values) {
    const Rewind use{Prepare(sql, values)};
    return use.statement.exec();
}

int Database::Insert(Sql sql, SqlValues values) {
    Run(sql, values);
    return static_cast<int>(connection->getLastInsertRowid());
}

void Database::ForEach(Sql sql, SqlValues values, const std::function<void(const Row&)>& visit) {
    const Rewind use{Prepare(sql, values)};
    while (use.statement.executeStep()) {
        visit(Row(use.statement));
    }
}

bool Database::Exists(Sql sql, SqlValues values) {
    const Rewind use{Prepare(sql, values)};
    return use.statement.executeStep();
}

std::optional<std::int64_t> Database::Number(Sql sql, SqlValues values) {
    const Rewind use{Prepare(sql, values)};
    if (!use.statement.executeStep() || use.statement.isColumnNull(0)) {
        return std::nullopt;
    }
    return use.statement.getColumn(0).getInt64();
}

SQLite::Statement& Database::Prepare(Sql sql, SqlValues values) {
    std::unique_ptr<SQLite::Statement>& statement = statements[sql.text];
    if (!statement) {
        statement = std::make_unique<SQLite::Statement>(*connection, sql.text);
    }
    int position = 0;
    for (const SqlValue& given : values) {
        ++position;
        if (const auto* number = std::get_if<std::int64_t>(&given.value)) {
            statement->bind(position, *number);
        } else if (const auto* text = std::get_if<std::string>(&given.value)) {
            statement->bind(position, *text);
        } else {
            statement->bind(position);
        }
    }
    return *statement;
}

} // namespace backend
