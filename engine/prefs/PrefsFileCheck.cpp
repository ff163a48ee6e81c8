/*
 * Screens a path in stages, cheapest first: the file's kind, then its size and leading bytes, and
 * only then a read-only SQLite connection that compares its tables and columns with a store's.
 * Each stage can end the check, with a sentence for the log or with nothing when there is no
 * objection. A query that fails also counts as no objection, so only a positive finding refuses a
 * file.
 */
#include "engine/prefs/PrefsFileCheck.h"

#include <sqlite3.h>
#include <algorithm>

#include <fstream>
#include <memory>
#include <set>

namespace engine {

namespace {

// The array's closing zero byte is part of the signature, so the comparison covers 16 bytes: 15
// characters and the terminator.
constexpr char kSqliteHeader[] = "SQLite format 3";

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};

bool HasSqliteHeader(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    char header[sizeof(kSqliteHeader)] = {};
    in.read(header, sizeof(header));
    return in.gcount() == static_cast<std::streamsize>(sizeof(header)) &&
           std::string(header, sizeof(header)) == std::string(kSqliteHeader, sizeof(kSqliteHeader));
}

/// The rows of a query's first column, or nothing when the query cannot run (a damaged file).
std::optional<std::set<std::string>> Column(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return std::nullopt;
    }
    std::unique_ptr<sqlite3_stmt, StmtFinalizer> stmt(raw);
    std::set<std::string> rows;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
        rows.insert(text != nullptr ? text : "");
    }
    // Any other end means the rows broke off partway; a partial set could pass for the whole table
    // list, so it is dropped.
    if (rc != SQLITE_DONE) {
        return std::nullopt;
    }
    return rows;
}

}  // namespace

std::optional<std::string> PrefsFileProblem(const std::filesystem::path& path, int busyTimeoutMs) {
    const std::string name = "\"" + path.string() + "\"";
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) {
        return std::nullopt;
    }
    if (std::filesystem::is_directory(status)) {
        return name + " is a folder, not a store";
    }
    if (!std::filesystem::is_regular_file(status)) {
        return name + " is not a regular file, so it cannot be a store";
    }
    // A failed size query returns a huge number rather than 0, so `ec` has to be tested after the
    // call.
    if (std::filesystem::file_size(path, ec) == 0 || ec || !HasSqliteHeader(path)) {
        return std::nullopt;
    }
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // SQLite can hand back a handle even when opening fails, so it is owned before `rc` is looked
    // at.
    std::unique_ptr<sqlite3, DbCloser> db(raw);
    if (rc != SQLITE_OK) {
        return std::nullopt;
    }
    sqlite3_busy_timeout(db.get(), std::max(0, busyTimeoutMs));
    // An unescaped underscore in LIKE matches any character; escaped, only names starting with
    // "sqlite_" are skipped, and a table called "sqlitex" still counts as foreign.
    const auto tables = Column(db.get(),
                               "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                               "LIKE 'sqlite\\_%' ESCAPE '\\'");
    if (!tables) {
        return std::nullopt;  // damaged: the store moves it aside
    }
    for (const std::string& table : *tables) {
        if (table != "prefs") {
            return name + " is another program's database (it holds a table \"" + table +
                   "\"); it is left alone";
        }
    }
    if (tables->empty()) {
        return std::nullopt;
    }
    const auto columns = Column(db.get(), "SELECT name FROM pragma_table_info('prefs')");
    // Sets compare without regard to column order, but one extra or missing column is enough to
    // refuse the file.
    if (columns && *columns != std::set<std::string>{"key", "type", "value"}) {
        return name +
               " is another program's database (its table \"prefs\" is not a store's); it is left alone";
    }
    return std::nullopt;
}

}  // namespace engine
