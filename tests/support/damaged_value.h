#pragma once

#include "engine/platform/files.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <string>

/// Damage to one value of a saved game that no game has open, of the kinds that SQLite's own checks let pass.
namespace DamagedValue {

/// Stores a value of another type or size than the game stores there, such as a text where it keeps a number.
template <class Value>
void Put(const std::filesystem::path& file, const std::string& key, const Value& value) {
    SQLite::Database database(file.string(), SQLite::OPEN_READWRITE);
    SQLite::Statement put(database, "UPDATE preferences SET value = ? WHERE key = ?");
    put.bind(1, value);
    put.bind(2, key);
    if (put.exec() != 1) {
        throw std::runtime_error("The saved game holds no " + key);
    }
}

/// The kinds that the bytes of an integer can be read as instead.
enum class ReadAs { Text, Bytes };

/// Changes the one byte of the file that says that the value under `key` is an integer, so that SQLite reads the
/// same bytes as a text or as bytes. The record keeps its size, and the file passes SQLite's integrity check.
inline void ChangeTypeByte(const std::filesystem::path& file, const std::string& key, ReadAs readAs) {
    // Folds a log that a kill left into the file first, so that the value is in the file.
    SQLite::Database(file.string(), SQLite::OPEN_READWRITE);
    std::string bytes = Files::Read(file);
    // A record of two columns starts with its header: its own length, then the type of each column. A text of n bytes
    // is of type 13 + 2n, bytes of n are of type 12 + 2n, and types 1 to 6 are integers of these sizes.
    constexpr int INTEGER_SIZES[] = {0, 1, 2, 3, 4, 6, 8};
    const std::string header{'\3', static_cast<char>(13 + 2 * key.size())};
    int changed = 0;
    for (std::size_t at = bytes.find(key); at != std::string::npos; at = bytes.find(key, at + 1)) {
        if (at < 3 || bytes.compare(at - 3, 2, header) != 0) {
            continue;
        }
        const int type = static_cast<unsigned char>(bytes[at - 1]);
        if (type < 1 || type > 6) {
            continue;
        }
        const int size = INTEGER_SIZES[type];
        bytes[at - 1] = static_cast<char>((readAs == ReadAs::Text ? 13 : 12) + 2 * size);
        ++changed;
    }
    if (changed == 0) {
        throw std::runtime_error("The saved game holds no integer under " + key);
    }
    Files::Write(file, bytes);
    SQLite::Database database(file.string(), SQLite::OPEN_READONLY);
    if (database.execAndGet("PRAGMA integrity_check").getString() != "ok") {
        throw std::runtime_error("The changed file fails SQLite's check");
    }
}

} // namespace DamagedValue
