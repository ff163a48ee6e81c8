#pragma once

#include <filesystem>
#include <memory>

#include "engine/prefs/MapPrefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The store kept in one SQLite file. Every write is its own committed transaction in a
/// write-ahead log, so a kill at any moment keeps everything committed before it. Reads come from a
/// copy loaded at open and kept in step with each write.
class SqlitePrefs final : public MapPrefs {
public:
    /// Creates the file and its directories when missing. A file that cannot be read as a store is
    /// renamed to `<name>.corrupt-<time>` (never deleted) with one error line, and the store starts
    /// empty; when even that fails, values live in memory only for this run.
    explicit SqlitePrefs(std::filesystem::path path);
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    /// False when values are not being written to the file (it could not be opened or replaced).
    bool IsPersistent() const { return _db != nullptr; }

    void DeleteKey(const std::string& key) override;

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Db = std::unique_ptr<sqlite3, DbCloser>;
    using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

    /// Opens the file and loads every value; on failure returns the reason and leaves nothing open.
    std::string TryOpen();
    void MoveAsideAndReopen(const std::string& reason);
    void Close();
    void Set(const std::string& key, PrefValue value) override;
    bool LoadRows(sqlite3_stmt* select);
    bool Commit(sqlite3_stmt* stmt, const std::string& key);

    std::filesystem::path _path;
    Db _db;
    Stmt _upsert;
    Stmt _delete;
};

}  // namespace engine
