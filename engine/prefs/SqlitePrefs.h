#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/MapPrefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The store kept in one SQLite file. Every write (or every batch of writes) is its own committed
/// transaction in a write-ahead log, so a kill at any moment keeps everything committed before it and
/// nothing of a batch half-written. Reads come from a copy loaded at open and kept in step with each
/// write. A write never waits for a lock during play: what the file refuses waits in memory and is
/// tried again on later frames.
///
/// Only a damaged file (not a database, or one that fails the full integrity check) is ever moved
/// aside, to `<name>.corrupt-<time>`, and then replaced by a fresh file holding every value that could
/// still be read. A file that is busy, on a full disk or read-only is kept as it is: values that could
/// not be written wait in memory and are written at the next write that succeeds, at the latest when
/// the store closes. One running game owns a file at a time, whatever name it is opened by; a second
/// one reads it and writes nothing. A run that keeps its changes in memory announces no writes.
class SqlitePrefs final : public MapPrefs {
public:
    struct Options {
        /// Reads the file and never creates, changes or moves anything; author commands that only look
        /// use it.
        bool readOnly = false;
        /// Leaves a damaged file where it is and writes nothing to it; author commands that change a
        /// value use it, so that only the game ever moves a file aside.
        bool keepDamagedFile = false;
        /// The SQLite file layer by its registered name (empty: the system's); tests name one that
        /// fails like a full disk.
        std::string vfs;
        /// How long a read or a write waits for a lock another program holds before it gives up; tests
        /// that hold the lock themselves need not wait the whole time. [Limit: >= 0]
        int busyTimeoutMs = 2000;

        static Options ForReading() {
            Options options;
            options.readOnly = true;
            return options;
        }
        static Options ForEditing() {
            Options options;
            options.keepDamagedFile = true;
            return options;
        }
    };

    explicit SqlitePrefs(std::filesystem::path path);
    SqlitePrefs(std::filesystem::path path, Options options);
    /// Writes what is still waiting, without announcing it: listeners may be gone by now.
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path FilePath() const override { return _path; }
    /// True while every value of this run is in the file.
    bool IsPersistent() const { return _db != nullptr && _unwritten.empty(); }
    /// False when this run keeps its changes in memory only (a folder, a read-only or unreadable file,
    /// another game owns the file, or read-only access).
    bool WritesToFile() const { return _writesToFile; }
    /// True when the stored values were read (a missing file counts as read and empty, except for
    /// read-only access, which reads nothing then).
    bool WasRead() const { return _wasRead; }
    /// Writes and deletes that wait for the file.
    std::size_t UnwrittenCount() const { return _unwritten.size(); }
    /// Tries again to write what waits; true when nothing is left waiting.
    bool Flush();

    void DeleteKey(const std::string& key) override;
    void BeginBatch() override;
    void EndBatch() override;
    /// Tries what waits at most every quarter second, without waiting for a lock.
    void RetryPending() override;

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Db = std::unique_ptr<sqlite3, DbCloser>;
    using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;
    /// The lock file that says which game owns the store; closed last.
    class Claim;

    /// What went wrong with the file, as far as what to do about it goes.
    enum class Fault { None, Damaged, Busy, Unwritable };
    struct Outcome {
        Fault fault = Fault::None;
        std::string reason;
    };

    void OpenForWriting();
    void OpenFileForWriting();
    void SetBusyTimeout(int milliseconds);
    void OpenForReading(const std::string& why);
    Outcome Connect(bool readOnly);
    Outcome Load();
    Outcome PrepareWrites();
    /// Connects and prepares the statements, keeping the values in memory as they are.
    Outcome Reconnect();
    void Close();
    /// Moves the damaged file aside and writes a fresh one holding every value in memory.
    void Replace(const std::string& reason, bool atOpen);
    Outcome WriteAllValues();
    void Set(const std::string& key, PrefValue value) override;
    bool WriteUnwritten(bool announce);
    Outcome Write(const std::string& key, const std::optional<PrefValue>& value);
    Outcome FromCode(int rc) const;
    void ReportOutage(const std::string& key, const Outcome& outcome);
    void KeepInMemoryOnly();

    std::filesystem::path _path;
    Options _options;
    std::unique_ptr<Claim> _claim;
    Db _db;
    Stmt _upsert;
    Stmt _delete;
    bool _writesToFile = false;
    bool _wasRead = false;
    bool _outageReported = false;
    /// A damaged file is moved aside once a run; damage again means something else is wrong.
    bool _replaced = false;
    /// Opening and closing wait for a lock as the options say; once open, play never does.
    int _busyTimeoutMs = 0;
    int _batchDepth = 0;
    std::chrono::steady_clock::time_point _lastFailedAttempt{};
    /// Key → value to write, or nothing for a delete.
    std::map<std::string, std::optional<PrefValue>> _unwritten;
};

}  // namespace engine
