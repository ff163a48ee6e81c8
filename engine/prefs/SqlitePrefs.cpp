#include "engine/prefs/SqlitePrefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kTypeInt = 0;
constexpr int kTypeString = 1;
/// How often play tries again to write to a file that refused a write; opening and closing wait for
/// another program's lock as the options say, writes during play never do.
constexpr std::chrono::milliseconds kRetryInterval{250};

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

std::string Timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // Eight digits, a dash and six digits make 15 characters, which fit here with the terminator.
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
    return text;
}

// Appends to the file name itself: "prefs.db" and "-wal" give "prefs.db-wal", the name SQLite uses
// for its log. Joining with a slash would name a child of the path instead.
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
    // The plain name is tried first, so a second file in the same second ends in -2 and a third in
    // -3.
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
    // A report of 200 characters is cut to 160 and ends up 163 long with the dots.
    if (text.size() > kMaxLength) {
        text.resize(kMaxLength);
        text += "...";
    }
    return text;
}

/// A read-only address for the file. Without a write-ahead log beside it the file alone holds every
/// value, and reading it as unchanging keeps SQLite from creating the log and its index.
std::string ReadOnlyUri(const std::filesystem::path& path) {
    std::string uri = "file:";
    // Unsigned bytes keep values above 127 to two hex digits. A space becomes %20 and a question
    // mark %3F, which would otherwise start the query part early.
    for (const unsigned char c : path.string()) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
            c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof(escaped), "%%%02X", c);
            uri += escaped;
        }
    }
    uri += "?mode=ro";
    std::error_code ec;
    // A log beside the file may hold commits not yet copied into it, and SQLite passes over the
    // log under immutable, so the flag is added only when no log is found.
    if (!std::filesystem::exists(WithSuffix(path, "-wal"), ec)) {
        uri += "&immutable=1";
    }
    return uri;
}

}  // namespace

/// An exclusive lock on `<name>-lock` beside the real file (the store's path with every link
/// resolved), held for the life of the store. It is a file of its own because opening and closing the
/// database file itself would drop SQLite's locks on it.
class SqlitePrefs::Claim {
public:
    explicit Claim(const std::filesystem::path& path) {
        const std::filesystem::path lock = WithSuffix(path, "-lock");
        // A link or a folder in the lock's place would let a second game take a lock of its own.
        std::error_code ec;
        const std::filesystem::file_status status = std::filesystem::symlink_status(lock, ec);
        if (std::filesystem::is_symlink(status) || std::filesystem::is_directory(status)) {
            _problem = "its lock file " + Quoted(lock) + " is a " +
                       (std::filesystem::is_symlink(status) ? "link" : "folder") + ", not a lock";
            return;
        }
        _fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (_fd < 0) {
            _problem = "its lock file " + Quoted(lock) + " cannot be opened (" + std::strerror(errno) + ")";
            return;
        }
        if (::flock(_fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK) {
                _heldElsewhere = true;
            } else {
                _problem =
                    "its lock file " + Quoted(lock) + " cannot be locked (" + std::strerror(errno) + ")";
            }
            ::close(_fd);
            _fd = -1;
        }
    }
    ~Claim() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    Claim(const Claim&) = delete;
    Claim& operator=(const Claim&) = delete;

    bool HeldElsewhere() const { return _heldElsewhere; }
    /// Why the lock could not be taken at all; empty when it was taken or another game holds it.
    const std::string& Problem() const { return _problem; }

private:
    int _fd = -1;
    bool _heldElsewhere = false;
    std::string _problem;
};

void SqlitePrefs::DbCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqlitePrefs::StmtFinalizer::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

SqlitePrefs::SqlitePrefs(std::filesystem::path path) : SqlitePrefs(std::move(path), Options{}) {}

SqlitePrefs::SqlitePrefs(std::filesystem::path path, Options options)
    : _path(std::move(path)),
      _options(std::move(options)),
      _busyTimeoutMs(std::max(0, _options.busyTimeoutMs)) {
    std::error_code ec;
    // Every name of one file is one store: the lock and the side files go beside the real file.
    if (std::filesystem::path real = std::filesystem::weakly_canonical(_path, ec); !ec && !real.empty()) {
        _path = std::move(real);
    }
    ec.clear();
    const std::filesystem::file_status status = std::filesystem::status(_path, ec);
    if (std::filesystem::is_directory(status)) {
        log::Error("Prefs: {} is a folder, not a file; values are kept in memory only", Quoted(_path));
        return;
    }
    // A device, a pipe or a socket is never opened as a store, let alone moved aside.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        log::Error("Prefs: {} is not a regular file; it is left alone and values are kept in memory only",
                   Quoted(_path));
        return;
    }
    if (_options.readOnly) {
        if (!std::filesystem::exists(status)) {
            log::Error("Prefs: there is no store at {}", Quoted(_path));
            return;
        }
        OpenForReading({});
        return;
    }
    if (_path.has_parent_path()) {
        std::filesystem::create_directories(_path.parent_path(), ec);
        if (ec) {
            log::Error("Prefs: cannot create the folder of {} ({}); values are kept in memory only",
                       Quoted(_path), ec.message());
            return;
        }
    }
    _claim = std::make_unique<Claim>(_path);
    if (!_claim->Problem().empty()) {
        OpenForReading("Prefs file " + Quoted(_path) + ": " + _claim->Problem() +
                       "; this run reads the store and keeps its changes in memory only");
        return;
    }
    if (_claim->HeldElsewhere()) {
        // Two games writing one store would each overwrite the other's progress.
        OpenForReading("Prefs file " + Quoted(_path) +
                       " is in use by another running game; this run reads it and keeps its changes in " +
                       "memory only");
        return;
    }
    OpenForWriting();
}

SqlitePrefs::~SqlitePrefs() {
    // The last chance to write: this one may wait a moment for another program's lock.
    SetBusyTimeout(std::max(0, _options.busyTimeoutMs));
    if (_writesToFile && !_unwritten.empty() && !WriteUnwritten(false)) {
        log::Error("Prefs: {} change(s) could not be written to {} before closing and are lost",
                   _unwritten.size(), Quoted(_path));
    }
}

// Statements go before their connection, because sqlite3_close_v2 puts off the real close while
// any statement is left. Calling this on a closed store does nothing.
void SqlitePrefs::Close() {
    _upsert.reset();
    _delete.reset();
    _db.reset();
}

SqlitePrefs::Outcome SqlitePrefs::FromCode(int rc) const {
    Outcome outcome;
    // The low byte is the primary code and the higher bits only add detail: SQLITE_IOERR_READ is
    // 266, and 266 & 0xff is 10, SQLITE_IOERR, which counts as Unwritable.
    switch (rc & 0xff) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE:
            return outcome;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            outcome.fault = Fault::Damaged;
            break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            outcome.fault = Fault::Busy;
            break;
        default:
            // A full disk, an I/O error, missing permissions: the file itself is fine.
            outcome.fault = Fault::Unwritable;
            break;
    }
    // The connection's own message is the more exact one, but it describes the latest call, so
    // FromCode has to run before another SQLite call or Close.
    outcome.reason = _db != nullptr ? sqlite3_errmsg(_db.get()) : sqlite3_errstr(rc);
    return outcome;
}

SqlitePrefs::Outcome SqlitePrefs::Connect(bool readOnly) {
    Close();
    sqlite3* raw = nullptr;
    const char* vfs = _options.vfs.empty() ? nullptr : _options.vfs.c_str();
    const int rc =
        readOnly
            ? sqlite3_open_v2(ReadOnlyUri(_path).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, vfs)
            : sqlite3_open_v2(_path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs);
    _db.reset(raw);
    if (rc != SQLITE_OK) {
        Outcome outcome = FromCode(rc);
        Close();
        return outcome;
    }
    sqlite3_busy_timeout(_db.get(), _busyTimeoutMs);
    return {};
}

void SqlitePrefs::SetBusyTimeout(int milliseconds) {
    _busyTimeoutMs = milliseconds;
    if (_db != nullptr) {
        sqlite3_busy_timeout(_db.get(), milliseconds);
    }
}

// Replaces _values with the rows of the file. It may return Damaged and still leave values behind,
// which Replace then writes into the fresh file; callers must not take a fault to mean an empty
// map.
SqlitePrefs::Outcome SqlitePrefs::Load() {
    _values.clear();
    const auto prepare = [this](const char* sql, Stmt& out) {
        sqlite3_stmt* stmt = nullptr;
        const int rc = sqlite3_prepare_v2(_db.get(), sql, -1, &stmt, nullptr);
        out.reset(stmt);
        return rc;
    };

    // The whole check, not the quick one: a broken index passes the quick check and then refuses
    // every write. The store is a few rows, so this costs nothing.
    Outcome integrity;
    {
        // The inner scope finalizes this statement early, so its unfinished read does not stay
        // open during the queries below.
        Stmt check;
        int rc = prepare("PRAGMA integrity_check", check);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(check.get());
        }
        if (rc != SQLITE_ROW) {
            integrity = FromCode(rc);
            if (integrity.fault == Fault::None) {
                integrity = {Fault::Damaged, "the integrity check gave no answer"};
            }
        } else {
            // A sound database answers with the single row "ok"; otherwise the first row already
            // names a problem, and that is enough for the log.
            const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
            if (verdict == nullptr || std::string(verdict) != "ok") {
                integrity = {Fault::Damaged,
                             "integrity check failed: " + OneLine(verdict != nullptr ? verdict : "?")};
            }
        }
    }
    // Neither fault says anything about the content, so the file must not be treated as damaged
    // and reading stops here.
    if (integrity.fault == Fault::Busy || integrity.fault == Fault::Unwritable) {
        return integrity;
    }

    // Whatever can still be read in full is kept, also from a damaged file, so that its replacement
    // holds it; a table that cannot be read to the end gives nothing rather than half the values.
    Stmt exists;
    if (prepare("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", exists) !=
            SQLITE_OK ||
        sqlite3_step(exists.get()) != SQLITE_ROW) {
        Outcome outcome = FromCode(sqlite3_errcode(_db.get()));
        // The integrity fault wins over a later error, since it is the cause and keeps the outcome
        // at Damaged.
        return integrity.fault != Fault::None ? integrity : outcome;
    }
    // A database without the table, such as a file just created, is an empty store and no fault;
    // PrepareWrites adds the table.
    if (sqlite3_column_int(exists.get(), 0) == 0) {
        return integrity;
    }
    Stmt select;
    if (prepare("SELECT key, type, value FROM prefs", select) != SQLITE_OK) {
        // Another program's table of the same name.
        return {Fault::Damaged,
                "its prefs table is not a store's (" + std::string(sqlite3_errmsg(_db.get())) + ")"};
    }
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = select.get();
        // The text is fetched before its byte count, so the count is that of the UTF-8 form. Using
        // the count instead of a terminator also keeps zero bytes inside a key.
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        std::string key(keyText != nullptr ? keyText : "",
                        static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
        const int type = sqlite3_column_int(row, 1);
        // The storage type is asked before the value is fetched, as a conversion by
        // sqlite3_column_text would make the answer meaningless.
        const int valueType = sqlite3_column_type(row, 2);
        if (type == kTypeInt && valueType == SQLITE_INTEGER) {
            const sqlite3_int64 value = sqlite3_column_int64(row, 2);
            // SQLite integers have 64 bits. A stored 3000000000 is above the int maximum of
            // 2147483647, so it falls through to the warning instead of being cut to a wrong
            // number.
            if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
                _values[key] = static_cast<int>(value);
                continue;
            }
        } else if (type == kTypeString && valueType == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            _values[key] = std::string(text != nullptr ? text : "",
                                       static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
            continue;
        }
        log::Warning("Prefs file {}: key \"{}\" holds an unreadable value; ignored", Quoted(_path), key);
    }
    // Any end other than SQLITE_DONE means that rows are missing, so the partial result is
    // dropped.
    if (rc != SQLITE_DONE) {
        Outcome outcome = FromCode(rc);
        _values.clear();
        return integrity.fault != Fault::None ? integrity : outcome;
    }
    return integrity;
}

// Readies an open connection for writing. The table has to exist before the two statements are
// prepared, because preparing them looks up its columns.
SqlitePrefs::Outcome SqlitePrefs::PrepareWrites() {
    const auto exec = [this](const char* sql) {
        return FromCode(sqlite3_exec(_db.get(), sql, nullptr, nullptr, nullptr));
    };
    // The value column has no declared type, so SQLite stores what is bound unchanged: the text
    // "12" stays text and passes the type check in Load.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                            "type INTEGER NOT NULL, value NOT NULL)"}) {
        if (Outcome outcome = exec(sql); outcome.fault != Fault::None) {
            return outcome;
        }
    }
    const auto prepare = [this](const char* sql, Stmt& out) {
        sqlite3_stmt* stmt = nullptr;
        const int rc = sqlite3_prepare_v2(_db.get(), sql, -1, &stmt, nullptr);
        out.reset(stmt);
        return FromCode(rc);
    };
    if (Outcome outcome =
            prepare("INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                    _upsert);
        outcome.fault != Fault::None) {
        return outcome;
    }
    return prepare("DELETE FROM prefs WHERE key = ?1", _delete);
}

// Load is left out on purpose: it clears _values, which may be newer than the file while changes
// wait. On failure the connection is closed, so an empty _db tells WriteUnwritten to connect
// again.
SqlitePrefs::Outcome SqlitePrefs::Reconnect() {
    Outcome outcome = Connect(false);
    if (outcome.fault == Fault::None) {
        outcome = PrepareWrites();
    }
    if (outcome.fault != Fault::None) {
        Close();
    }
    return outcome;
}

// Gives up the file for the rest of the run. With _writesToFile false nothing is queued any more,
// so _unwritten is emptied and stays empty; _values is kept.
void SqlitePrefs::KeepInMemoryOnly() {
    Close();
    _writesToFile = false;
    _unwritten.clear();
}

void SqlitePrefs::OpenForWriting() {
    OpenFileForWriting();
    // From here on a write that finds the file locked waits in memory for a later frame.
    SetBusyTimeout(0);
}

void SqlitePrefs::OpenFileForWriting() {
    _wasRead = true;  // a missing file is an empty store
    Outcome outcome = Connect(false);
    if (outcome.fault == Fault::None) {
        outcome = Load();
    }
    if (outcome.fault == Fault::Damaged) {
        Replace(outcome.reason, true);
        return;
    }
    if (outcome.fault != Fault::None) {
        // The file may hold progress this run could not see; writing over it would lose that.
        _wasRead = false;
        _values.clear();
        KeepInMemoryOnly();
        log::Error(
            "Prefs file {} cannot be read now ({}); it is left as it is and this run keeps its changes in "
            "memory only",
            Quoted(_path), outcome.reason);
        return;
    }
    if (sqlite3_db_readonly(_db.get(), "main") == 1) {
        // Keep what was read; a file the player protected is not ours to move.
        KeepInMemoryOnly();
        log::Error("Prefs file {} is read-only; changes are kept in memory only", Quoted(_path));
        return;
    }
    _writesToFile = true;
    outcome = PrepareWrites();
    if (outcome.fault == Fault::Damaged) {
        Replace(outcome.reason, true);
    } else if (outcome.fault != Fault::None) {
        Close();
        _outageReported = true;
        log::Error(
            "Prefs file {} takes no writes now ({}); it is left as it is and changes wait in memory until it "
            "does",
            Quoted(_path), outcome.reason);
    }
}

// Loads the values and lets go of the file at once, since later reads need only the copy. An empty
// `why` means that reading was asked for, so success logs nothing.
void SqlitePrefs::OpenForReading(const std::string& why) {
    Outcome outcome = Connect(true);
    if (outcome.fault == Fault::None) {
        outcome = Load();
    }
    Close();
    if (outcome.fault == Fault::None) {
        _wasRead = true;
        if (!why.empty()) {
            log::Error(why);
        }
        return;
    }
    log::Error("Prefs file {} {} ({}); it is left as it is{}", Quoted(_path),
               outcome.fault == Fault::Damaged ? "is not a readable store" : "cannot be read", outcome.reason,
               why.empty() ? "" : " and this run keeps its changes in memory only");
}

void SqlitePrefs::Replace(const std::string& reason, bool atOpen) {
    // The connection must be gone before the rename, or SQLite would keep working on the file that
    // was moved aside.
    Close();
    const std::string head = "Prefs file " + Quoted(_path) +
                             (atOpen ? " is damaged (" : " is damaged, a write found (") + reason + ")";
    if (_options.keepDamagedFile) {
        KeepInMemoryOnly();
        log::Error("{}; it is left as it is and nothing is written (the game replaces it when it starts)",
                   head);
        return;
    }
    // A second replacement could go on without end on a failing disk, leaving one more file aside
    // each time.
    if (_replaced) {
        KeepInMemoryOnly();
        log::Error("{} again after it was replaced; values are kept in memory only", head);
        return;
    }
    _replaced = true;
    const std::filesystem::path aside = CorruptName(_path);
    std::error_code ec;
    // The database moves first; if that fails, its side files are still beside it and nothing has
    // changed.
    std::filesystem::rename(_path, aside, ec);
    if (ec) {
        KeepInMemoryOnly();
        log::Error("{}; could not move it aside ({}); values are kept in memory only", head, ec.message());
        return;
    }
    // Side files of the old database must not be replayed into the new one.
    for (const char* side : {"-wal", "-shm"}) {
        std::error_code sideEc;
        const std::filesystem::path sidePath = WithSuffix(_path, side);
        if (std::filesystem::exists(sidePath, sideEc)) {
            // The side file takes the new base name, so the moved database and its log still
            // belong together and can be opened as a pair.
            std::filesystem::rename(sidePath, WithSuffix(aside, side), sideEc);
        }
    }
    // When Load found the damage this is still false, and without it later changes would not reach
    // the fresh file.
    _writesToFile = true;
    Outcome outcome = Reconnect();
    if (outcome.fault == Fault::None) {
        outcome = WriteAllValues();
    }
    if (outcome.fault == Fault::None) {
        const std::string kept = _values.empty()
                                     ? "started empty"
                                     : "wrote a fresh store with the " + std::to_string(_values.size()) +
                                           " value(s) kept in memory";
        log::Error("{}; moved it to {} and {}", head, Quoted(aside), kept);
        return;
    }
    Close();
    // The new file may lack every row, so all values are queued and not just the recent changes.
    // Deletes already queued stay, as their keys are not in _values.
    for (const auto& [key, value] : _values) {
        _unwritten[key] = value;
    }
    _outageReported = true;
    log::Error("{}; moved it to {} but cannot write a new one ({}); values wait in memory until it can", head,
               Quoted(aside), outcome.reason);
}

SqlitePrefs::Outcome SqlitePrefs::WriteAllValues() {
    // One transaction, so the fresh file holds every value or none.
    if (Outcome outcome = FromCode(sqlite3_exec(_db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
        outcome.fault != Fault::None) {
        return outcome;
    }
    for (const auto& [key, value] : _values) {
        if (Outcome outcome = Write(key, value); outcome.fault != Fault::None) {
            sqlite3_exec(_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            return outcome;
        }
    }
    Outcome outcome = FromCode(sqlite3_exec(_db.get(), "COMMIT", nullptr, nullptr, nullptr));
    if (outcome.fault != Fault::None) {
        // A COMMIT refused as busy leaves the transaction open, so it is ended here. The outcome
        // was taken before, so it keeps the reason of the COMMIT.
        sqlite3_exec(_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return outcome;
}

// Runs one upsert, or one delete when there is no value. Outside a transaction SQLite commits it
// by itself; inside WriteAllValues it joins the open one. Both statements must be prepared.
SqlitePrefs::Outcome SqlitePrefs::Write(const std::string& key, const std::optional<PrefValue>& value) {
    sqlite3_stmt* stmt = value ? _upsert.get() : _delete.get();
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value) {
        if (const int* number = std::get_if<int>(&*value)) {
            sqlite3_bind_int(stmt, 2, kTypeInt);
            sqlite3_bind_int64(stmt, 3, *number);
        } else {
            const std::string& text = std::get<std::string>(*value);
            sqlite3_bind_int(stmt, 2, kTypeString);
            sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
    }
    const int rc = sqlite3_step(stmt);
    // The reason is read before the reset; the statement stays ready for the next write either way.
    Outcome outcome = FromCode(rc);
    // Without the reset the statement could not be bound again, and clearing the bindings frees
    // SQLite's copies of the texts.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return outcome;
}

// Logs the first refusal of an outage only, so a full disk does not fill the log with a line for
// each change.
void SqlitePrefs::ReportOutage(const std::string& key, const Outcome& outcome) {
    if (_outageReported) {
        return;
    }
    _outageReported = true;
    log::Error(
        "Prefs: could not write key \"{}\" to {} ({}); it waits in memory and is written when the file takes "
        "writes again",
        key, Quoted(_path), outcome.reason);
}

bool SqlitePrefs::WriteUnwritten(bool announce) {
    const auto landAll = [&]() {
        auto unwritten = std::move(_unwritten);
        _unwritten.clear();
        if (!announce) {
            return;
        }
        for (const auto& [key, value] : unwritten) {
            if (value) {
                _onWritten.Raise(key, *value);
            } else {
                _onDeleted.Raise(key);
            }
        }
    };
    const auto replaced = [&](const Outcome& outcome) {
        Replace(outcome.reason, false);
        if (_db != nullptr) {
            landAll();
        }
        return _unwritten.empty();
    };
    if (_db == nullptr) {
        Outcome outcome = Reconnect();
        if (outcome.fault == Fault::Damaged) {
            return replaced(outcome);
        }
        if (outcome.fault != Fault::None) {
            ReportOutage(_unwritten.begin()->first, outcome);
            return false;
        }
    }
    // Everything that waits is one transaction: the file holds all of it or none of it.
    Outcome outcome = FromCode(sqlite3_exec(_db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
    std::string failedKey = _unwritten.begin()->first;
    if (outcome.fault == Fault::None) {
        for (const auto& [key, value] : _unwritten) {
            outcome = Write(key, value);
            if (outcome.fault != Fault::None) {
                failedKey = key;
                break;
            }
        }
        if (outcome.fault == Fault::None) {
            outcome = FromCode(sqlite3_exec(_db.get(), "COMMIT", nullptr, nullptr, nullptr));
        }
        if (outcome.fault != Fault::None) {
            sqlite3_exec(_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    if (outcome.fault == Fault::Damaged) {
        return replaced(outcome);
    }
    if (outcome.fault != Fault::None) {
        _lastFailedAttempt = std::chrono::steady_clock::now();
        ReportOutage(failedKey, outcome);
        return false;
    }
    landAll();
    if (_outageReported) {
        _outageReported = false;
        log::Info("Prefs: {} takes writes again; every change kept in memory is written", Quoted(_path));
    }
    return true;
}

bool SqlitePrefs::Flush() {
    return !_writesToFile || _unwritten.empty() || WriteUnwritten(true);
}

void SqlitePrefs::BeginBatch() {
    ++_batchDepth;
}

void SqlitePrefs::EndBatch() {
    if (_batchDepth == 0) {
        return;
    }
    if (--_batchDepth == 0 && _writesToFile && !_unwritten.empty()) {
        WriteUnwritten(true);
    }
}

void SqlitePrefs::RetryPending() {
    if (!_writesToFile || _unwritten.empty() || _batchDepth > 0 ||
        std::chrono::steady_clock::now() - _lastFailedAttempt < kRetryInterval) {
        return;
    }
    WriteUnwritten(true);
}

void SqlitePrefs::Set(const std::string& key, PrefValue value) {
    // The session keeps the value even when the disk refuses it; only a write that landed in the file
    // is announced, so a run kept in memory shows no writes.
    auto& slot = _values[key];
    slot = std::move(value);
    if (!_writesToFile) {
        return;
    }
    _unwritten[key] = slot;
    if (_batchDepth == 0) {
        WriteUnwritten(true);
    }
}

void SqlitePrefs::DeleteKey(const std::string& key) {
    if (_values.erase(key) == 0) {
        return;
    }
    if (!_writesToFile) {
        return;
    }
    _unwritten[key] = std::nullopt;
    if (_batchDepth == 0) {
        WriteUnwritten(true);
    }
}

}  // namespace engine
