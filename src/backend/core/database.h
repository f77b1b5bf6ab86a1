#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace SQLite {
class Database;
class Statement;
} // namespace SQLite

namespace backend {

/// What a "?" of a statement stands for: null, a number, a flag, an enumeration or a text.
struct SqlValue {
    SqlValue(std::nullopt_t) {}
    SqlValue(const std::string& text) : value(text) {}
    template <class Number>
        requires std::is_integral_v<Number> || std::is_enum_v<Number>
    SqlValue(Number number) : value(static_cast<std::int64_t>(number)) {}
    template <class Value>
    SqlValue(const std::optional<Value>& optional) : SqlValue(optional ? SqlValue(*optional) : std::nullopt) {}

    std::variant<std::monostate, std::int64_t, std::string> value;
};
using SqlValues = std::initializer_list<SqlValue>;

/// The text of a statement. It can only be made of a literal, so nothing that a caller sent can become part of one.
struct Sql {
    consteval Sql(const char* text) : text(text) {}

    const char* text;
};

/// One row of a result, by column name. Null reads as 0 or the empty text.
class Row {
public:
    explicit Row(SQLite::Statement& statement) : statement(statement) {}

    bool Has(const char* column) const;
    std::int64_t Long(const char* column) const;
    int Int(const char* column) const { return static_cast<int>(Long(column)); }
    bool Flag(const char* column) const { return Long(column) != 0; }
    std::string Text(const char* column) const;

private:
    SQLite::Statement& statement;
};

/// The server's SQLite file. Each statement is prepared once. It is for one thread at a time.
class Database {
public:
    /// Opens the file, or a database in memory for the empty path, and runs the script `schema`. A damaged file is set
    /// aside, which `onSetAside` is told of, and a new one is made.
    Database(const std::filesystem::path& file, Sql schema,
             const std::function<void(const std::filesystem::path&)>& onSetAside = {});
    ~Database();

    /// Commits what `work` changed, or undoes it when it throws. The commit adds to the file's log of changes and
    /// returns once the disk holds it; a thread of its own copies the log into the file once it has grown long.
    void InTransaction(const std::function<void()>& work);

    /// Returns the number of rows changed.
    int Run(Sql sql, SqlValues values = {});
    /// Returns the new row's id.
    int Insert(Sql sql, SqlValues values);

    /// `visit` may run any statement but this one.
    void ForEach(Sql sql, SqlValues values, const std::function<void(const Row&)>& visit);
    bool Exists(Sql sql, SqlValues values = {});
    /// The first column of the first row; nothing when there is no row or it holds null.
    std::optional<std::int64_t> Number(Sql sql, SqlValues values = {});

    template <class Read>
    auto Select(Sql sql, SqlValues values, Read read) {
        std::vector<std::invoke_result_t<Read, const Row&>> records;
        ForEach(sql, values, [&](const Row& row) { records.push_back(read(row)); });
        return records;
    }

    template <class Read>
    auto Find(Sql sql, SqlValues values, Read read) {
        std::optional<std::invoke_result_t<Read, const Row&>> record;
        ForEach(sql, values, [&](const Row& row) { record.emplace(read(row)); });
        return record;
    }

private:
    SQLite::Statement& Prepare(Sql sql, SqlValues values);

    void CopyLog();

    std::unique_ptr<SQLite::Database> connection;
    std::map<const char*, std::unique_ptr<SQLite::Statement>> statements;

    /// Its own connection, which takes no part in transactions; none in memory.
    std::unique_ptr<SQLite::Database> copier;
    std::mutex copyMutex;
    std::condition_variable copyDue;
    bool isCopyDue = false;
    bool isClosing = false;
    std::thread copying;
};

} // namespace backend
