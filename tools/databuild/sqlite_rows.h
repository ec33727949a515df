#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <sqlite3.h>

// Reading the packaged SQLite catalogues: the database opened read-only and
// a prepared query, both closed by their owners, and column values.

struct SqliteDatabaseCloser {
    void operator()(sqlite3* database) const { sqlite3_close(database); }
};
struct SqliteStatementFinisher {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using SqliteDatabase = std::unique_ptr<sqlite3, SqliteDatabaseCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteStatementFinisher>;

// Throws std::runtime_error naming the file when it cannot be opened or the
// query prepared.
SqliteDatabase OpenSqliteReadOnly(const std::filesystem::path& file);
SqliteStatement PrepareSqlite(sqlite3* database, const char* query, const std::filesystem::path& file);

// A finite number, or none for NULL and non-finite values.
std::optional<double> SqliteColumnNumber(sqlite3_stmt* statement, int column);
// The column's text; empty for NULL.
std::string SqliteColumnText(sqlite3_stmt* statement, int column);
