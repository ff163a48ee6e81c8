/*
 * Keeps analytics events in an SQLite file through one connection and one prepared insert. Opening
 * creates the table if needed and prepares that insert, so a store handed to a caller is ready to
 * append. Appending reuses the statement, while reading opens a separate read-only connection of
 * its own. Failures are reported by return value: the writing side logs them, the reading side
 * fills in the error text.
 */
#include "publisherkit/MoxEventStore.h"

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace publisherkit {

namespace {

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, time TEXT NOT NULL, "
    "name TEXT NOT NULL, params TEXT NOT NULL)";

// SQLite returns null for a NULL column, which a std::string cannot be built from, so it becomes
// empty text. The result is a copy, since the column's memory lasts only until the next step.
std::string Text(const unsigned char* text) {
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

void MoxEventStore::DbCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void MoxEventStore::StmtFinalizer::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

// Only the last extension is dropped: "a.b.sqlite3" becomes "a.b.events.sqlite3", in the same
// folder.
std::filesystem::path MoxEventStore::PathBeside(const std::filesystem::path& prefsPath) {
    std::filesystem::path path = prefsPath;
    path.replace_filename(prefsPath.stem().string() + ".events.sqlite3");
    return path;
}

std::unique_ptr<MoxEventStore> MoxEventStore::Open(const std::filesystem::path& path) {
    std::unique_ptr<MoxEventStore> store(new MoxEventStore());
    store->_path = path;
    std::error_code ec;
    // A failure here is not checked, because opening the file below then fails and reports it.
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a handle even when opening fails, so it is owned before the result
    // is checked. It then gets closed on every path and can still supply the error message; it is
    // null only when memory ran out.
    store->_db.reset(raw);
    auto fail = [&](const char* what) {
        engine::log::Error("analytics: the events store {} {}: {}; this run's events go to the trace only",
                           path.generic_string(), what,
                           raw != nullptr ? sqlite3_errmsg(raw) : "out of memory");
        return nullptr;
    };
    if (opened != SQLITE_OK)
        return fail("cannot be opened");
    // Waits up to 1000 ms for another connection's lock before giving up, so a brief overlap is
    // not an error.
    sqlite3_busy_timeout(raw, 1000);
    // Only a file that already reads as a database, or an empty new one, is ever written to.
    if (sqlite3_exec(raw, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(raw, kCreate, nullptr, nullptr, nullptr) != SQLITE_OK) {
        // Only a file that is no database, or a damaged one, is "not an events store"; a full disk or
        // a lock says what it is.
        const int code = sqlite3_errcode(raw) & 0xff;
        return fail(code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? "is not an events store"
                                                                    : "cannot be written");
    }
    sqlite3_stmt* insert = nullptr;
    // CREATE TABLE IF NOT EXISTS accepts an existing "events" table whatever its columns;
    // preparing the insert is what proves that the three needed ones are there.
    if (sqlite3_prepare_v2(raw, "INSERT INTO events (time, name, params) VALUES (?1, ?2, ?3)", -1, &insert,
                           nullptr) != SQLITE_OK)
        return fail("has no events table of the expected shape");
    store->_insert.reset(insert);
    return store;
}

MoxEventStore::~MoxEventStore() = default;

bool MoxEventStore::Append(const std::string& time, const std::string& name, const std::string& params) {
    sqlite3_stmt* insert = _insert.get();
    sqlite3_reset(insert);
    // SQLITE_TRANSIENT makes SQLite copy the text. Bindings outlive a reset, so pointers into the
    // caller's strings would otherwise dangle after the return.
    sqlite3_bind_text(insert, 1, time.c_str(), static_cast<int>(time.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 3, params.c_str(), static_cast<int>(params.size()), SQLITE_TRANSIENT);
    const int done = sqlite3_step(insert);
    sqlite3_reset(insert);
    if (done != SQLITE_DONE) {
        engine::log::Error("analytics: event \"{}\" was not written to {}: {}", name, _path.generic_string(),
                           sqlite3_errmsg(_db.get()));
        return false;
    }
    return true;
}

std::optional<std::vector<MoxStoredEvent>> MoxEventStore::ReadAll(const std::filesystem::path& path,
                                                                  std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = path.generic_string() + ": no events store here (a run with this store writes one)";
        return std::nullopt;
    }
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    std::unique_ptr<sqlite3, DbCloser> db(raw);
    sqlite3_stmt* select = nullptr;
    if (opened != SQLITE_OK ||
        sqlite3_prepare_v2(raw, "SELECT id, time, name, params FROM events ORDER BY id", -1, &select,
                           nullptr) != SQLITE_OK) {
        error = path.generic_string() + ": not an events store (" +
                (raw != nullptr ? sqlite3_errmsg(raw) : "out of memory") + ")";
        return std::nullopt;
    }
    // Declared after the connection, so it is destroyed first and the statement is finalized
    // before the connection closes.
    std::unique_ptr<sqlite3_stmt, StmtFinalizer> statement(select);
    std::vector<MoxStoredEvent> rows;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select)) == SQLITE_ROW)
        rows.push_back({sqlite3_column_int64(select, 0), Text(sqlite3_column_text(select, 1)),
                        Text(sqlite3_column_text(select, 2)), Text(sqlite3_column_text(select, 3))});
    // The loop also ends on an error; rows read up to then are dropped rather than passed off as
    // the full list.
    if (step != SQLITE_DONE) {
        error = path.generic_string() + ": reading the events failed (" + sqlite3_errmsg(raw) + ")";
        return std::nullopt;
    }
    return rows;
}

}  // namespace publisherkit
