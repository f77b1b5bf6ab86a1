#include "backend/core/database.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace backend {
namespace {

constexpr int BUSY_TIMEOUT_MILLISECONDS = 2000;

/// Rewinds a statement however its use ends, so that it holds no read lock.
struct Rewind {
    SQLite::Statement& statement;

    ~Rewind() { statement.tryReset(); }
};

std::unique_ptr<SQLite::Database> Open(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    if (file.empty()) {
        return std::make_unique<SQLite::Database>(":memory:", SQLite::OPEN_READWRITE);
    }
    fs::create_directories(file.parent_path());
    auto connection = std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE,
                                                         BUSY_TIMEOUT_MILLISECONDS);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    connection->exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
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

Database::Database(const std::filesystem::path& file, Sql schema) : connection(Open(file)) {
    connection->exec("PRAGMA foreign_keys = ON");
    InTransaction([&] { connection->exec(schema.text); });
}

Database::~Database() = default;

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
