#include "engine/prefs/SqlitePrefs.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kTypeInt = 0;
constexpr int kTypeString = 1;
constexpr int kBusyTimeoutMs = 2000;

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

std::string Timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

/// A name beside `path` that no file has yet, so two bad files in one second both survive.
std::filesystem::path CorruptName(const std::filesystem::path& path) {
    const std::string stem = ".corrupt-" + Timestamp();
    std::filesystem::path candidate = WithSuffix(path, stem);
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(candidate, ec) || ec; ++n) {
        candidate = WithSuffix(path, stem + "-" + std::to_string(n));
    }
    return candidate;
}

/// SQLite's integrity report spans lines; the log gets one short line.
std::string OneLine(std::string text) {
    constexpr std::size_t kMaxLength = 160;
    for (char& c : text) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    if (text.size() > kMaxLength) {
        text.resize(kMaxLength);
        text += "...";
    }
    return text;
}

}  // namespace

void SqlitePrefs::DbCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqlitePrefs::StmtFinalizer::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

SqlitePrefs::SqlitePrefs(std::filesystem::path path) : _path(std::move(path)) {
    std::error_code ec;
    if (_path.has_parent_path()) {
        std::filesystem::create_directories(_path.parent_path(), ec);
        if (ec) {
            log::Error("Prefs: cannot create the folder of " + Quoted(_path) + " (" + ec.message() +
                       "); values are kept in memory only");
            return;
        }
    }
    if (std::filesystem::is_directory(_path, ec)) {
        log::Error("Prefs: " + Quoted(_path) + " is a folder, not a file; values are kept in memory only");
        return;
    }
    const std::string reason = TryOpen();
    if (reason.empty()) {
        return;
    }
    if (std::filesystem::exists(_path, ec)) {
        MoveAsideAndReopen(reason);
    } else {
        log::Error("Prefs: cannot create " + Quoted(_path) + " (" + reason +
                   "); values are kept in memory only");
    }
}

SqlitePrefs::~SqlitePrefs() = default;

void SqlitePrefs::Close() {
    _upsert.reset();
    _delete.reset();
    _db.reset();
}

std::string SqlitePrefs::TryOpen() {
    _values.clear();
    sqlite3* raw = nullptr;
    const int openRc =
        sqlite3_open_v2(_path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    _db.reset(raw);
    if (openRc != SQLITE_OK) {
        std::string reason = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(openRc);
        Close();
        return reason;
    }
    sqlite3_busy_timeout(_db.get(), kBusyTimeoutMs);

    const auto fail = [this]() {
        std::string reason = sqlite3_errmsg(_db.get());
        Close();
        return reason;
    };
    const auto prepare = [this](const char* sql, Stmt& out) {
        sqlite3_stmt* stmt = nullptr;
        const int rc = sqlite3_prepare_v2(_db.get(), sql, -1, &stmt, nullptr);
        out.reset(stmt);
        return rc == SQLITE_OK;
    };

    // The first statement is where SQLite notices that the file is not a database at all.
    Stmt check;
    if (!prepare("PRAGMA quick_check", check)) {
        return fail();
    }
    const int checkRc = sqlite3_step(check.get());
    if (checkRc != SQLITE_ROW) {
        return fail();
    }
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict == nullptr || std::string(verdict) != "ok") {
        std::string reason = "integrity check failed: " + OneLine(verdict != nullptr ? verdict : "?");
        check.reset();
        Close();
        return reason;
    }
    check.reset();

    const bool readOnly = sqlite3_db_readonly(_db.get(), "main") == 1;
    if (!readOnly) {
        if (sqlite3_exec(_db.get(), "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr,
                         nullptr) != SQLITE_OK) {
            return fail();
        }
        if (sqlite3_exec(_db.get(),
                         "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                         "type INTEGER NOT NULL, value NOT NULL)",
                         nullptr, nullptr, nullptr) != SQLITE_OK) {
            return fail();
        }
    }

    Stmt select;
    if (!prepare("SELECT key, type, value FROM prefs", select)) {
        if (readOnly) {
            // A protected file without our table simply holds nothing yet.
            log::Error("Prefs file " + Quoted(_path) + " is read-only; changes are kept in memory only");
            Close();
            return {};
        }
        return fail();
    }
    if (!LoadRows(select.get())) {
        select.reset();
        return fail();
    }
    select.reset();

    if (readOnly) {
        // Keep what was read; a file the player protected is not ours to move.
        log::Error("Prefs file " + Quoted(_path) + " is read-only; changes are kept in memory only");
        Close();
        return {};
    }

    if (!prepare("INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                 "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                 _upsert) ||
        !prepare("DELETE FROM prefs WHERE key = ?1", _delete)) {
        return fail();
    }

    return {};
}

bool SqlitePrefs::LoadRows(sqlite3_stmt* select) {
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::string key(keyText != nullptr ? keyText : "",
                        static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        const int type = sqlite3_column_int(select, 1);
        const int valueType = sqlite3_column_type(select, 2);
        if (type == kTypeInt && valueType == SQLITE_INTEGER) {
            const sqlite3_int64 value = sqlite3_column_int64(select, 2);
            if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
                _values[key] = static_cast<int>(value);
                continue;
            }
        } else if (type == kTypeString && valueType == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            _values[key] = std::string(text != nullptr ? text : "",
                                       static_cast<std::size_t>(sqlite3_column_bytes(select, 2)));
            continue;
        }
        log::Warning("Prefs file " + Quoted(_path) + ": key \"" + key +
                     "\" holds an unreadable value; ignored");
    }
    return rc == SQLITE_DONE;
}

void SqlitePrefs::MoveAsideAndReopen(const std::string& reason) {
    const std::string head = "Prefs file " + Quoted(_path) + " is unreadable (" + reason + ")";
    const std::filesystem::path aside = CorruptName(_path);
    std::error_code ec;
    std::filesystem::rename(_path, aside, ec);
    if (ec) {
        log::Error(head + "; could not move it aside (" + ec.message() + "); values are kept in memory only");
        return;
    }
    // Side files of the old database must not be replayed into the new one.
    for (const char* side : {"-wal", "-shm"}) {
        std::error_code sideEc;
        const std::filesystem::path sidePath = WithSuffix(_path, side);
        if (std::filesystem::exists(sidePath, sideEc)) {
            std::filesystem::rename(sidePath, WithSuffix(aside, side), sideEc);
        }
    }
    const std::string second = TryOpen();
    if (second.empty()) {
        log::Error(head + "; moved it to " + Quoted(aside) + " and started empty");
    } else {
        log::Error(head + "; moved it to " + Quoted(aside) + " but cannot create a new one (" + second +
                   "); values are kept in memory only");
    }
}

bool SqlitePrefs::Commit(sqlite3_stmt* stmt, const std::string& key) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_DONE) {
        log::Error("Prefs: could not write key \"" + key + "\" to " + Quoted(_path) + " (" +
                   sqlite3_errmsg(_db.get()) + ")");
        return false;
    }
    return true;
}

void SqlitePrefs::Set(const std::string& key, PrefValue value) {
    // The session keeps the value even when the disk refuses it; only a commit is announced.
    auto& slot = _values[key];
    slot = std::move(value);
    const PrefValue written = slot;
    if (_db != nullptr) {
        sqlite3_stmt* stmt = _upsert.get();
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (const int* number = std::get_if<int>(&written)) {
            sqlite3_bind_int(stmt, 2, kTypeInt);
            sqlite3_bind_int64(stmt, 3, *number);
        } else {
            const std::string& text = std::get<std::string>(written);
            sqlite3_bind_int(stmt, 2, kTypeString);
            sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        if (!Commit(stmt, key)) {
            return;
        }
    }
    _onWritten.Raise(key, written);
}

void SqlitePrefs::DeleteKey(const std::string& key) {
    if (_values.erase(key) == 0) {
        return;
    }
    if (_db != nullptr) {
        sqlite3_bind_text(_delete.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (!Commit(_delete.get(), key)) {
            return;
        }
    }
    _onDeleted.Raise(key);
}

}  // namespace engine
