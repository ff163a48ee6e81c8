#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace publisherkit {

/// One logged event as the store keeps it.
struct MoxStoredEvent {
    long long id = 0;
    /// UTC, ISO 8601 with milliseconds.
    std::string time;
    std::string name;
    /// The parameters as a JSON object.
    std::string params;
};

/// The analytics events of every run, one row each in the table "events" of an SQLite file. Each row
/// is its own committed transaction, so a kill keeps every event logged before it. A file that cannot
/// be opened or is not such a store is left exactly as it is: the run logs one error line and keeps its
/// events in the trace only.
class MoxEventStore {
public:
    /// The store beside a preferences file: "prefs.sqlite3" keeps its events in "prefs.events.sqlite3".
    static std::filesystem::path PathBeside(const std::filesystem::path& prefsPath);

    /// Opens (creating when missing) the store for appending; null after one error line.
    static std::unique_ptr<MoxEventStore> Open(const std::filesystem::path& path);
    /// Every row in order, reading without creating or changing anything; nullopt with `error` set when
    /// the file is missing or is not a store.
    static std::optional<std::vector<MoxStoredEvent>> ReadAll(const std::filesystem::path& path,
                                                              std::string& error);

    ~MoxEventStore();
    MoxEventStore(const MoxEventStore&) = delete;
    MoxEventStore& operator=(const MoxEventStore&) = delete;

    /// False, after an error line, when the row could not be committed.
    bool Append(const std::string& time, const std::string& name, const std::string& params);

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };

    MoxEventStore() = default;

    std::filesystem::path _path;
    std::unique_ptr<sqlite3, DbCloser> _db;
    std::unique_ptr<sqlite3_stmt, StmtFinalizer> _insert;
};

}  // namespace publisherkit
