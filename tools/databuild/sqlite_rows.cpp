/*
 * Opens a SQLite file, prepares queries and reads column values, turning failures into exceptions
 * and NULL into an empty result. A statement must be destroyed before its database, because
 * sqlite3_close refuses while statements remain.
 */
#include "tools/databuild/sqlite_rows.h"

#include <cmath>
#include <stdexcept>

SqliteDatabase OpenSqliteReadOnly(const std::filesystem::path& file)
{
    sqlite3* opened = nullptr;
    const int status = sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
    // Owned before the status is tested: SQLite usually returns a handle even when opening fails,
    // and it still has to be closed.
    SqliteDatabase database(opened);
    if (status != SQLITE_OK) {
        throw std::runtime_error(file.string() + ": cannot open (" + sqlite3_errstr(status) + ")");
    }
    return database;
}

SqliteStatement PrepareSqlite(sqlite3* database, const char* query, const std::filesystem::path& file)
{
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(database, query, -1, &prepared, nullptr) != SQLITE_OK) {
        throw std::runtime_error(file.string() + ": " + sqlite3_errmsg(database));
    }
    return SqliteStatement(prepared);
}

std::optional<double> SqliteColumnNumber(sqlite3_stmt* statement, int column)
{
    // sqlite3_column_double reads NULL as 0.0, so NULL must be caught first.
    if (sqlite3_column_type(statement, column) == SQLITE_NULL) {
        return std::nullopt;
    }
    const double value = sqlite3_column_double(statement, column);
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

std::string SqliteColumnText(sqlite3_stmt* statement, int column)
{
    // Copied below because SQLite's pointer lasts only until the statement moves on.
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text));
}
