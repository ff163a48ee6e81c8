/*
 * Opens the preferences store in its reading mode and checks that the disk stays untouched. Each
 * test takes a folder listing, opens the reader inside a scope, and compares the listing again
 * once the reader is destroyed, so files left behind at closing count too. LogCapture shows
 * whether the open was reported as an error.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefs.h"
#include "tests/engine/prefs/StoreFiles.h"
#include "tests/support/TempDir.h"

namespace {

using engine::LogLevel;

// Collects bare file names into a sorted set, so two listings compare equal whatever order the
// directory iterator returns.
std::set<std::string> Listing(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(SqlitePrefsReadOnly, AStoreIsReadWithoutCreatingAnyFileBesideIt) {
    test::TempDir dir;
    const auto path = dir / "prefs.sqlite3";
    {
        engine::SqlitePrefs prefs(path);
        prefs.SetInt("CurrentStage", 6);
        prefs.SetString("LANG", "pt");
    }
    // Taken after the writer has closed, so whatever the writer leaves in the folder is part of
    // the baseline.
    const auto before = Listing(dir.Path());
    const std::string bytes = test::ReadAll(path);
    engine::LogCapture log;
    {
        engine::SqlitePrefs reader(path, engine::SqlitePrefs::Options::ForReading());
        EXPECT_TRUE(reader.WasRead());
        EXPECT_FALSE(reader.WritesToFile());
        EXPECT_EQ(reader.GetInt("CurrentStage"), 6);
        EXPECT_EQ(reader.GetString("LANG"), "pt");
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(Listing(dir.Path()), before);
    EXPECT_EQ(test::ReadAll(path), bytes);
}

TEST(SqlitePrefsReadOnly, AFileThatIsNoStoreOrNoFileAtAllIsReportedAndLeftAsItWas) {
    struct Case {
        const char* name;
        std::optional<std::string> bytes;
        const char* problem;
    };
    for (const Case& c : {Case{"notes.txt", "shopping: milk, eggs\n", "not a readable store"},
                          Case{"missing.sqlite3", std::nullopt, "no store"}}) {
        test::TempDir dir;
        const auto path = dir / c.name;
        // With no bytes nothing is written, so the reader meets a path that does not exist.
        if (c.bytes)
            test::WriteAll(path, *c.bytes);
        const auto before = Listing(dir.Path());
        engine::LogCapture log;
        {
            engine::SqlitePrefs reader(path, engine::SqlitePrefs::Options::ForReading());
            EXPECT_FALSE(reader.WasRead()) << c.name;
            EXPECT_TRUE(reader.Keys().empty()) << c.name;
        }
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.name;
        // Together with the total of 1 above, this and the next check require a single error line
        // that holds both the path and the problem.
        EXPECT_EQ(log.Count(LogLevel::Error, path.string()), 1) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Error, c.problem), 1) << c.name << ": " << log.Lines().at(0).text;
        EXPECT_EQ(Listing(dir.Path()), before) << c.name;
        if (c.bytes) {
            EXPECT_EQ(test::ReadAll(path), *c.bytes) << c.name;
        }
    }
}

}  // namespace
