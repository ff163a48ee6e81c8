/*
 * Checks the SQLite preferences store by writing through one instance, closing it at the end of a
 * scope and opening another on the same path. Damaged or foreign files are planted first and must
 * end up under a .corrupt- name, while a path that cannot hold a file must leave a store that
 * works in memory. LogCapture counts the errors of these steps. One test kills a forked child in
 * the middle of its writes, and the last one swaps environment variables to check the default
 * path.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/prefs/OpenPrefs.h"
#include "engine/prefs/SqlitePrefs.h"
#include "tests/engine/prefs/StoreFiles.h"
#include "tests/support/TempDir.h"

namespace {

using engine::LogLevel;

using test::FilesStartingWith;
using test::ReadAll;
using test::WriteAll;

TEST(SqlitePrefsTest, ValuesSurviveClosingAndReopening) {
    test::TempDir dir;
    const auto path = dir / "prefs.sqlite3";
    {
        engine::SqlitePrefs prefs(path);
        EXPECT_TRUE(prefs.IsPersistent());
        prefs.SetInt("CurrentStage", 12);
        prefs.SetString("UnlockedItems", "hat;cape");
        prefs.SetString("LANG", "5");
        prefs.SetInt("Gold_Amount", 1);
        // The second write to the same key must replace the first, so 90 and not 1 is expected
        // after reopening.
        prefs.SetInt("Gold_Amount", 90);
        prefs.SetInt("HUD_Hidden", 1);
        prefs.DeleteKey("HUD_Hidden");
    }
    // Capturing starts after the first store has closed, so the count covers the reopening alone.
    engine::LogCapture log;
    engine::SqlitePrefs reopened(path);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(reopened.GetInt("CurrentStage"), 12);
    EXPECT_EQ(reopened.GetString("UnlockedItems"), "hat;cape");
    // The stored type comes back too: a string that looks like a number stays a string.
    EXPECT_EQ(reopened.GetInt("LANG", -1), -1);
    EXPECT_EQ(reopened.GetString("LANG"), "5");
    EXPECT_EQ(reopened.GetInt("Gold_Amount"), 90);
    EXPECT_FALSE(reopened.HasKey("HUD_Hidden"));
}

TEST(SqlitePrefsTest, MissingFoldersAreCreated) {
    test::TempDir dir;
    const auto path = dir.Path() / "a" / "b" / "crowdlight" / "prefs.sqlite3";
    {
        auto prefs = engine::OpenPrefs(path);
        prefs->SetInt("SfxEnabled", 0);
    }
    EXPECT_TRUE(std::filesystem::exists(path));
    // Asks for the key and not its value, because the stored 0 could not be told from a fallback
    // of 0.
    EXPECT_TRUE(engine::OpenPrefs(path)->HasKey("SfxEnabled"));
}

TEST(SqlitePrefsTest, AWriteIsCommittedBeforeItIsAnnounced) {
    test::TempDir dir;
    const auto path = dir / "prefs.sqlite3";
    engine::SqlitePrefs writer(path);
    // Stays empty if the callback does not run or the second connection cannot see the key, so
    // both failures differ from a wrong value.
    std::optional<int> seenByAnotherConnection;
    // The callback opens its own store on the same file while SetInt is still announcing. A
    // separate connection sees committed data only, so an announcement made before the commit
    // would find no key and leave the optional empty.
    writer.OnWritten().Subscribe(&writer, [&](const std::string& key, const engine::PrefValue&) {
        engine::SqlitePrefs reader(path);
        if (reader.HasKey(key)) {
            seenByAnotherConnection = reader.GetInt(key, -1);
        }
    });
    writer.SetInt("CurrentStage", 3);
    EXPECT_EQ(seenByAnotherConnection, std::optional<int>(3));
}

struct CorruptCase {
    const char* name;
    std::string bytes;
};

// Runs the same checks over differently broken files; the parameter holds the exact bytes to
// plant.
class SqlitePrefsCorruptTest : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(SqlitePrefsCorruptTest, BadFileIsMovedAsideWithOneErrorAndTheStoreStartsEmpty) {
    test::TempDir dir;
    const auto path = dir / "prefs.sqlite3";
    WriteAll(path, GetParam().bytes);

    engine::LogCapture log;
    {
        engine::SqlitePrefs prefs(path);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, path.string()), 1);
        EXPECT_TRUE(prefs.IsPersistent());
        EXPECT_TRUE(prefs.Keys().empty());
        // Writing after the recovery shows that the fresh store really reaches the file, which the
        // reopening below confirms.
        prefs.SetInt("CurrentStage", 2);
    }

    const auto aside = FilesStartingWith(dir.Path(), "prefs.sqlite3.corrupt-");
    // An assert and not an expectation, because the next lines index the first element.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadAll(aside[0]), GetParam().bytes);
    EXPECT_EQ(log.Count(LogLevel::Error, aside[0].string()), 1);

    // Drops the recovery error, so the next count shows that the replacement file opens without
    // complaint.
    log.Clear();
    engine::SqlitePrefs reopened(path);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(reopened.GetInt("CurrentStage"), 2);
}

// Builds 16 header bytes and 8192 filler bytes, 8208 in all. The zero byte is appended separately
// because building a string from a literal stops at its terminator. The filler is the same on
// every run and starts 7, 138, 18, since (2 * 131 + 7) % 251 = 18.
std::string SqliteHeaderThenGarbage() {
    // Looks like a database for the first bytes, then nonsense where the pages should be.
    std::string bytes = std::string("SQLite format 3") + '\0';
    for (int i = 0; i < 8192; ++i) {
        bytes += static_cast<char>((i * 131 + 7) % 251);
    }
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(Files, SqlitePrefsCorruptTest,
                         ::testing::Values(CorruptCase{"PlainText", "this is not a store at all\n"},
                                           CorruptCase{"Binary", std::string(4096, '\xAB')},
                                           CorruptCase{"HeaderThenGarbage", SqliteHeaderThenGarbage()}),
                         [](const ::testing::TestParamInfo<CorruptCase>& info) {
                             // The case name becomes the suffix of the test name, so it must be
                             // unique and made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST(SqlitePrefsTest, ADatabaseWithAForeignPrefsTableIsMovedAside) {
    test::TempDir dir;
    const auto path = dir / "prefs.sqlite3";
    // Another program's table of the same name, without the columns the store needs.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (name TEXT); INSERT INTO prefs VALUES ('x');", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    // The raw connection is closed before the store opens, so no other handle is holding the file
    // when it is moved.
    sqlite3_close(db);

    engine::LogCapture log;
    engine::SqlitePrefs prefs(path);
    EXPECT_EQ(log.Count(LogLevel::Error, path.string()), 1);
    EXPECT_TRUE(prefs.IsPersistent());
    EXPECT_TRUE(prefs.Keys().empty());
    EXPECT_EQ(FilesStartingWith(dir.Path(), "prefs.sqlite3.corrupt-").size(), 1u);
}

TEST(SqlitePrefsTest, AStoreWithDamagedPagesIsMovedAside) {
    test::TempDir dir;
    const auto path = dir / "prefs.sqlite3";
    {
        engine::SqlitePrefs prefs(path);
        // The values alone come to 400 * 40 = 16000 bytes, which puts the file well past the 8192
        // bytes required below.
        for (int i = 0; i < 400; ++i) {
            prefs.SetString("key" + std::to_string(i), std::string(40, 'v'));
        }
    }
    std::string bytes = ReadAll(path);
    ASSERT_GT(bytes.size(), 8192u);
    // The first 4096 bytes stay intact, including SQLite's 100-byte header, so the file still
    // looks like a database and the damage lies in the later pages.
    for (std::size_t i = 4096; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>((i * 131 + 7) % 251);
    }
    WriteAll(path, bytes);

    engine::LogCapture log;
    engine::SqlitePrefs prefs(path);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, path.string()), 1);
    // The error must stay on one line even though text describing the damage could span several.
    EXPECT_EQ(log.Lines().back().text.find('\n'), std::string::npos);
    EXPECT_TRUE(prefs.Keys().empty());
    const auto aside = FilesStartingWith(dir.Path(), "prefs.sqlite3.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadAll(aside[0]), bytes);
}

// The second move must pick a different name from the first, or it would overwrite the earlier
// file and only one would be left.
TEST(SqlitePrefsTest, TwoBadFilesInARowBothSurvive) {
    test::TempDir dir;
    const auto path = dir / "prefs.sqlite3";
    engine::LogCapture log;
    WriteAll(path, "first bad file");
    { engine::SqlitePrefs prefs(path); }
    WriteAll(path, "second bad file");
    { engine::SqlitePrefs prefs(path); }
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    const auto aside = FilesStartingWith(dir.Path(), "prefs.sqlite3.corrupt-");
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {ReadAll(aside[0]), ReadAll(aside[1])};
    // Directory order is unspecified, so the contents are sorted before they are compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first bad file", "second bad file"}));
}

TEST(SqlitePrefsTest, AFolderThatCannotBeCreatedLeavesAWorkingMemoryStore) {
    test::TempDir dir;
    // A regular file sits where the parent folder should be, so creating the folder must fail for
    // any user.
    WriteAll(dir / "blocker", "a file where a folder should be");
    engine::LogCapture log;
    engine::SqlitePrefs prefs(dir / "blocker" / "prefs.sqlite3");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "blocker"), 1);
    EXPECT_FALSE(prefs.IsPersistent());
    prefs.SetInt("Gold_Amount", 5);
    EXPECT_EQ(prefs.GetInt("Gold_Amount"), 5);
    // The file in the way must keep its content; the store may not clear it to make room.
    EXPECT_EQ(ReadAll(dir / "blocker"), "a file where a folder should be");
}

TEST(SqlitePrefsTest, AFolderInPlaceOfTheFileIsLeftAlone) {
    test::TempDir dir;
    const auto path = dir / "prefs.sqlite3";
    // The nested folder makes the directory non-empty and gives the test something to look for
    // afterwards.
    std::filesystem::create_directories(path / "inside");
    engine::LogCapture log;
    engine::SqlitePrefs prefs(path);
    EXPECT_EQ(log.Count(LogLevel::Error, path.string()), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_FALSE(prefs.IsPersistent());
    EXPECT_TRUE(std::filesystem::is_directory(path / "inside"));
    EXPECT_TRUE(FilesStartingWith(dir.Path(), "prefs.sqlite3.corrupt-").empty());
    prefs.SetString("LANG", "it");
    EXPECT_EQ(prefs.GetString("LANG"), "it");
}

// A child writes numbered keys as fast as it can and reports each one after SetInt returns; the
// parent kills it mid-stream. Everything reported must be in the file afterwards.
TEST(SqlitePrefsTest, KillDuringWritesLosesNothingCommitted) {
    test::TempDir dir;
    const auto path = dir / "prefs.sqlite3";
    { engine::SqlitePrefs create(path); }

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // The store that created the file is already closed here, because an SQLite connection must
    // not be carried across a fork. The child opens its own.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        ::close(fds[0]);
        engine::log::SetConsoleEnabled(false);
        engine::SqlitePrefs prefs(path);
        for (int i = 0;; ++i) {
            // Both writes come before the report, so a number that reaches the pipe stands for two
            // finished SetInt calls.
            prefs.SetInt("k" + std::to_string(i), i);
            prefs.SetInt("last", i);
            // A write this small goes into a pipe whole, so the parent does not see half a number.
            // On failure _exit leaves at once, without running the parent's test code or exit
            // handlers in the child.
            if (::write(fds[1], &i, sizeof(i)) != static_cast<ssize_t>(sizeof(i))) {
                ::_exit(1);
            }
        }
    }
    ::close(fds[1]);

    constexpr int kReportsBeforeKill = 50;
    std::vector<int> reported;
    int value = 0;
    // A read returns 0 once every write end is closed, so the loop also ends if the child dies
    // early. That is why the parent closes its own write end first.
    while (reported.size() < kReportsBeforeKill && ::read(fds[0], &value, sizeof(value)) == sizeof(value)) {
        reported.push_back(value);
    }
    ::kill(child, SIGKILL);
    // Collects reports that were still in the pipe at the kill; they count as promised too.
    while (::read(fds[0], &value, sizeof(value)) == sizeof(value)) {
        reported.push_back(value);
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Confirms that the child was ended by a signal and did not leave through _exit after a failed
    // write.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(reported.size(), static_cast<std::size_t>(kReportsBeforeKill));

    engine::LogCapture log;
    engine::SqlitePrefs reopened(path);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    for (const int i : reported) {
        ASSERT_EQ(reopened.GetInt("k" + std::to_string(i), -1), i) << "lost committed key k" << i;
    }
    // The child may die after storing a number but before reporting it. If 70 was the last report,
    // the file may already hold 71, so a larger value is fine.
    EXPECT_GE(reopened.GetInt("last", -1), reported.back());
}

// Sets or unsets an environment variable for one scope and restores the earlier state at its end.
// Nested instances unwind in reverse order.
class ScopedEnv {
public:
    // A null value unsets the variable. The old text is copied because the pointer from getenv may
    // become invalid once the variable changes.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            _old = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // An empty optional means the variable did not exist, which differs from existing with
        // empty text, so it is unset again.
        if (_old) {
            ::setenv(_name, _old->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(DefaultPrefsPathTest, FollowsXdgDataHomeAndFallsBackToHome) {
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(engine::DefaultPrefsPath(), std::filesystem::path("/data/xdg/crowdlight/prefs.sqlite3"));
    }
    // The cast gives all three entries the same type, because a bare nullptr would stop the list's
    // type from being deduced. Unset, empty and relative values must all lead to the HOME path.
    for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
        ScopedEnv xdg("XDG_DATA_HOME", unusable);
        EXPECT_EQ(engine::DefaultPrefsPath(),
                  std::filesystem::path("/home/player/.local/share/crowdlight/prefs.sqlite3"))
            << (unusable != nullptr ? unusable : "(unset)");
    }
}

}  // namespace
