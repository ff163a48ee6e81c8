/*
 * Helpers that let the store tests work on files without going through the store: whole-file
 * reading and writing, a search by name prefix, and a raw SQLite connection that closes itself.
 */
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace test {

// A file that cannot be opened reads as an empty string, so callers check existence separately
// where it matters.
inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Looks at this folder alone, not below it, and returns matches in unspecified order.
inline std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& dir,
                                                            const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (entry.path().filename().string().rfind(prefix, 0) == 0) {
            found.push_back(entry.path());
        }
    }
    return found;
}

/// A plain SQLite connection of the test's own, standing in for another program on the same file.
class RawDb {
public:
    explicit RawDb(const std::filesystem::path& path) { sqlite3_open(path.c_str(), &_db); }
    ~RawDb() { sqlite3_close(_db); }
    // Copying is forbidden because two objects would close the same handle.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    /// SQLite's result code of running `sql`.
    int Exec(const char* sql) { return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* _db = nullptr;
};

}  // namespace test
