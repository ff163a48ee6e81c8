/*
 * Checks which files engine::PrefsFileProblem accepts as a place for the game's store. A table of
 * cases makes a file, a folder or nothing at a fresh path. The check must then return no problem,
 * or a message naming the path, and must leave the bytes of a regular file as they were.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/prefs/PrefsFileCheck.h"
#include "engine/prefs/SqlitePrefs.h"
#include "tests/engine/prefs/StoreFiles.h"
#include "tests/support/TempDir.h"

namespace {

struct FileCase {
    const char* name;
    /// Makes the file at the path, or nothing.
    std::function<void(const std::filesystem::path&)> make;
    // True where a problem must be returned. A damaged file is not refused here, because the store
    // itself moves such a file aside.
    bool refused;
};

const std::vector<FileCase>& Cases() {
    static const std::vector<FileCase> cases = {
        {"missing", [](const std::filesystem::path&) {}, false},
        {"empty", [](const std::filesystem::path& p) { test::WriteAll(p, ""); }, false},
        {"this game's store",
         [](const std::filesystem::path& p) { engine::SqlitePrefs(p).SetInt("CurrentStage", 4); }, false},
        {"not a database (a damaged store, moved aside by the store)",
         [](const std::filesystem::path& p) { test::WriteAll(p, "not a store\n"); }, false},
        {"another program's database",
         [](const std::filesystem::path& p) {
             // The temporary connection closes at the end of the statement, so the file is
             // complete and unlocked when the check looks at it.
             test::RawDb(p).Exec("CREATE TABLE bookmarks (url TEXT); INSERT INTO bookmarks VALUES ('x');");
         },
         true},
        {"a store with another program's table beside it",
         [](const std::filesystem::path& p) {
             // This store closes before the raw connection on the next line opens, so the extra
             // table is added to a finished file.
             engine::SqlitePrefs(p).SetInt("CurrentStage", 4);
             test::RawDb(p).Exec("CREATE TABLE notes (text TEXT);");
         },
         true},
        {"another program's prefs table",
         [](const std::filesystem::path& p) {
             // The table name alone is not enough to pass as the game's store: this one is called
             // prefs and is still refused.
             test::RawDb(p).Exec("CREATE TABLE prefs (name TEXT, data BLOB);");
         },
         true},
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, true},
    };
    return cases;
}

TEST(PrefsFileProblem, OnlyAMissingOrEmptyFileOrThisGamesStoreIsTaken) {
    for (const FileCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const auto path = dir / "store.sqlite3";
        c.make(path);
        // Only a regular file can be read for the comparison; the missing path and the folder get
        // an empty string instead.
        const std::string before = std::filesystem::is_regular_file(path) ? test::ReadAll(path) : "";
        const auto problem = engine::PrefsFileProblem(path);
        EXPECT_EQ(problem.has_value(), c.refused) << problem.value_or("");
        if (problem) {
            EXPECT_NE(problem->find(path.string()), std::string::npos) << *problem;
        }
        if (std::filesystem::is_regular_file(path)) {
            EXPECT_EQ(test::ReadAll(path), before) << "the check changed the file";
        }
    }
}

// /dev/null reads as empty, yet it is refused where an empty regular file is accepted, so having
// no content is not enough.
TEST(PrefsFileProblem, ADeviceIsNeverAStore) {
    const auto problem = engine::PrefsFileProblem("/dev/null");
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find("/dev/null"), std::string::npos);
}

}  // namespace
