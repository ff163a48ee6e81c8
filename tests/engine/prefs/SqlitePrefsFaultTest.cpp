/*
 * Puts the SQLite-backed store through locks, full disks, damaged files, rival owners and wrong
 * file types, and checks that stored progress survives. Three views are compared: what the store
 * answers from memory, what a separate reader finds in the file, and what was logged or announced
 * through OnWritten. A refused write stays readable in memory and waits for a later try, while a
 * store that doesn't own its file keeps changes to itself. Each fault is expected to log one
 * error, however many writes it affects.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefs.h"
#include "tests/engine/prefs/FullDiskVfs.h"
#include "tests/engine/prefs/StoreFiles.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/TempDir.h"

namespace {

using engine::LogLevel;
using engine::PrefValue;
using test::FilesStartingWith;
using test::RawDb;
using test::ReadAll;

// Start of the name a damaged store gets when it is moved aside. Finding no file with this prefix
// shows that the store was left in place.
constexpr const char* kAside = "prefs.sqlite3.corrupt-";

/// A store file holding the progress of a player who has won twelve stages.
class StoreWithProgress : public ::testing::Test {
protected:
    // The store closes when SetUp returns and so gives up its ownership. Otherwise the store a
    // test opens would be a second one and could not write.
    void SetUp() override {
        engine::SqlitePrefs prefs(path);
        prefs.SetInt("CurrentStage", 12);
        prefs.SetInt("Gold_Amount", 340);
    }

    // SQLite looks a VFS up by name when a database is opened, so it has to be registered before
    // these options are used.
    engine::SqlitePrefs::Options FullDiskOptions() const {
        test::FullDiskVfs::Register();
        engine::SqlitePrefs::Options options;
        options.vfs = test::FullDiskVfs::kName;
        return options;
    }
    // The flag is shared by the whole process. Clearing it here keeps a test that stopped early
    // from leaving the disk full for the next one.
    void TearDown() override { test::FullDiskVfs::Full() = false; }

    // The lock is this test's own and never lifts while the store waits: waiting the game's two seconds
    // for it would only slow the suite.
    static engine::SqlitePrefs::Options ShortWait() {
        engine::SqlitePrefs::Options options;
        options.busyTimeoutMs = 10;
        return options;
    }

    test::TempDir dir;
    std::filesystem::path path = dir / "prefs.sqlite3";
};

TEST_F(StoreWithProgress, ALockedFileAtStartUpIsKeptAndThisRunNeverWritesOverIt) {
    const std::string before = ReadAll(path);
    engine::LogCapture log;
    {
        // Another program holds the file locked for as long as this run lasts.
        RawDb other(path);
        // This lock shuts out readers as well as writers, so the store can't learn the saved
        // stage. That is why WasRead is false below, unlike in the tests that use BEGIN IMMEDIATE.
        ASSERT_EQ(other.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"), SQLITE_OK);
        engine::SqlitePrefs prefs(path, ShortWait());
        test::EventRecorder<const std::string&, const PrefValue&> written(prefs.OnWritten());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, path.string()), 1);
        EXPECT_FALSE(prefs.WasRead());
        EXPECT_FALSE(prefs.WritesToFile());
        // This run started without the stored stage; writing its stage 1 would lose stage 12.
        prefs.SetInt("CurrentStage", 1);
        EXPECT_EQ(prefs.GetInt("CurrentStage"), 1);
        // Nothing reached the file, so nothing is announced as written (the trace shows no write).
        EXPECT_EQ(written.Count(), 0u);
        // Locals go in reverse order, so prefs closes before the other connection does. The byte
        // comparison below therefore also covers whatever closing the store does.
        other.Exec("COMMIT");
    }
    EXPECT_TRUE(FilesStartingWith(dir.Path(), kAside).empty());
    EXPECT_EQ(ReadAll(path), before);

    log.Clear();
    engine::SqlitePrefs reopened(path);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(reopened.GetInt("CurrentStage"), 12);
    EXPECT_EQ(reopened.GetInt("Gold_Amount"), 340);
}

TEST_F(StoreWithProgress, AWriteRefusedByALockWaitsAndLandsWithTheNextWrite) {
    engine::SqlitePrefs prefs(path, ShortWait());
    test::EventRecorder<const std::string&, const PrefValue&> written(prefs.OnWritten());
    engine::LogCapture log;
    {
        RawDb other(path);
        // BEGIN IMMEDIATE takes the write lock but leaves the file readable. The store was opened
        // before it, so it owns the file and only its write is refused.
        ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
        prefs.SetInt("CurrentStage", 13);
        EXPECT_EQ(prefs.GetInt("CurrentStage"), 13);
        EXPECT_EQ(prefs.UnwrittenCount(), 1u);
        EXPECT_EQ(written.Count(), 0u);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, path.string()), 1);
        other.Exec("COMMIT");
    }
    // This write takes the waiting one along: stage 13 and gold 390 both land, which makes two
    // announcements, and the error count stays at the one from the refusal.
    prefs.SetInt("Gold_Amount", 390);
    EXPECT_TRUE(prefs.IsPersistent());
    EXPECT_EQ(written.Count(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(FilesStartingWith(dir.Path(), kAside).empty());

    // A reader can open the file while prefs still owns it. It starts with no memory of the
    // writes, so its values must come from the file.
    engine::SqlitePrefs reader(dir / "prefs.sqlite3", engine::SqlitePrefs::Options::ForReading());
    EXPECT_EQ(reader.GetInt("CurrentStage"), 13);
    EXPECT_EQ(reader.GetInt("Gold_Amount"), 390);
}

// Play never waits for another program's lock: the write waits in memory and lands on a later frame.
TEST_F(StoreWithProgress, AWriteNeverWaitsForALockAndLandsOnALaterFrameOnceItGoes) {
    // The default options are used here, not ShortWait, to show that a write returns at once even
    // with the normal busy timeout.
    engine::SqlitePrefs prefs(path);
    test::EventRecorder<const std::string&, const PrefValue&> written(prefs.OnWritten());
    engine::LogCapture log;
    std::promise<void> locked;
    std::thread other([&] {
        RawDb db(path);
        ASSERT_EQ(db.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
        locked.set_value();
        // Far shorter than a wait for the lock would be; a write that waited would land in here.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        db.Exec("COMMIT");
    });
    // Without this wait the write could run before the other thread has the lock, and nothing
    // would be refused.
    locked.get_future().wait();
    prefs.SetInt("CurrentStage", 13);
    EXPECT_EQ(prefs.UnwrittenCount(), 1u) << "the write waited for the lock instead of returning";
    EXPECT_EQ(written.Count(), 0u);
    other.join();

    prefs.RetryPending();  // too soon after the refusal: the next try waits a moment
    // The lock is already gone after the join. This pause lets the store's own delay between tries
    // run out, so that the second RetryPending really tries.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    prefs.RetryPending();
    EXPECT_TRUE(prefs.IsPersistent());
    EXPECT_EQ(written.Count(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(engine::SqlitePrefs(path, engine::SqlitePrefs::Options::ForReading()).GetInt("CurrentStage"),
              13);
}

// The writes of a batch reach the file together, so the file never holds half of them.
TEST_F(StoreWithProgress, ABatchLandsInOneCommitOrNotAtAll) {
    engine::SqlitePrefs prefs(path);
    // Opens the file anew on each call, so it shows what has been committed and not what prefs
    // holds in memory.
    const auto stored = [&] {
        engine::SqlitePrefs file(path, engine::SqlitePrefs::Options::ForReading());
        return std::make_pair(file.GetInt("CurrentStage"), file.GetInt("Gold_Amount"));
    };
    {
        engine::PrefsBatch batch(prefs);
        prefs.SetInt("Gold_Amount", 490);
        prefs.SetInt("CurrentStage", 13);
        // Inside the batch the two views differ: the file still has 12 and 340, while prefs
        // already answers with the new gold, 490. The end of the scope commits both.
        EXPECT_EQ(stored(), std::make_pair(12, 340));
        EXPECT_EQ(prefs.GetInt("Gold_Amount"), 490);
    }
    EXPECT_EQ(stored(), std::make_pair(13, 490));

    // A batch the file refuses keeps both halves waiting, and both land at the next try.
    {
        RawDb other(path);
        ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
        // Declared after the lock holder and so destroyed before it, which makes the batch try its
        // commit while the file is still locked. In the other order the commit would succeed and
        // nothing would wait.
        engine::PrefsBatch batch(prefs);
        prefs.SetInt("Gold_Amount", 640);
        prefs.SetInt("CurrentStage", 14);
    }
    EXPECT_EQ(prefs.UnwrittenCount(), 2u);
    EXPECT_EQ(stored(), std::make_pair(13, 490));
    // Flush follows a refusal directly and still succeeds, so it doesn't sit out the delay that
    // RetryPending keeps.
    EXPECT_TRUE(prefs.Flush());
    EXPECT_EQ(stored(), std::make_pair(14, 640));
}

TEST_F(StoreWithProgress, OnAFullDiskWritesWaitInMemoryAndLandWhenThereIsRoomAgain) {
    engine::LogCapture log;
    {
        engine::SqlitePrefs prefs(path, FullDiskOptions());
        // The disk fills up after the store has opened, so the writes are what fail here and not
        // the opening.
        test::FullDiskVfs::Full() = true;
        prefs.SetInt("CurrentStage", 13);
        prefs.SetInt("Gold_Amount", 390);
        // The deletion replaces the waiting write of 390 for the same key. It has to wait as a
        // change of its own, or the 340 still in the file would come back on the next start.
        prefs.DeleteKey("Gold_Amount");
        EXPECT_EQ(prefs.GetInt("CurrentStage"), 13);
        EXPECT_FALSE(prefs.HasKey("Gold_Amount"));
        EXPECT_FALSE(prefs.IsPersistent());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, path.string()), 1);

        test::FullDiskVfs::Full() = false;
        // An unrelated write is enough to bring in everything that waits: the stage, the deletion
        // and the language.
        prefs.SetString("LANG", "de");
        EXPECT_TRUE(prefs.IsPersistent());
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(FilesStartingWith(dir.Path(), kAside).empty());
    engine::SqlitePrefs reopened(path);
    EXPECT_EQ(reopened.GetInt("CurrentStage"), 13);
    EXPECT_FALSE(reopened.HasKey("Gold_Amount"));
    EXPECT_EQ(reopened.GetString("LANG"), "de");
}

TEST_F(StoreWithProgress, AFullDiskAtStartUpKeepsTheFileAndWritesWhatWaitsWhenTheStoreCloses) {
    engine::LogCapture log;
    test::FullDiskVfs::Register();
    // Set before the store opens. Reading must work without free space, so the stage is still
    // found and only writing is held back.
    test::FullDiskVfs::Full() = true;
    {
        engine::SqlitePrefs prefs(path, FullDiskOptions());
        EXPECT_TRUE(prefs.WasRead());
        EXPECT_EQ(prefs.GetInt("CurrentStage"), 12);
        prefs.SetInt("CurrentStage", 13);
        EXPECT_EQ(log.Count(LogLevel::Error, path.string()), 1);
        // There is room again, but no write follows inside this scope. Stage 13 can reach the file
        // only when the store closes.
        test::FullDiskVfs::Full() = false;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(FilesStartingWith(dir.Path(), kAside).empty());
    EXPECT_EQ(engine::SqlitePrefs(path).GetInt("CurrentStage"), 13);
}

TEST_F(StoreWithProgress, ASecondGameOnTheSameStoreReadsItButWritesNothing) {
    // The first store to open owns the file. The log capture starts after it, so the one error
    // counted belongs to the second store.
    engine::SqlitePrefs first(path);
    engine::LogCapture log;
    engine::SqlitePrefs second(path);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, path.string()), 1);
    EXPECT_EQ(second.GetInt("CurrentStage"), 12);
    EXPECT_FALSE(second.WritesToFile());

    // The owner wins twice; the second game, still at the stage it read, must not take a win back.
    first.SetInt("CurrentStage", first.GetInt("CurrentStage") + 1);
    first.SetInt("CurrentStage", first.GetInt("CurrentStage") + 1);
    // The second game still counts from 12 and gets 13. Written to the file, that would undo one
    // of the owner's two wins, which took it from 12 to 14.
    second.SetInt("CurrentStage", second.GetInt("CurrentStage") + 1);
    EXPECT_EQ(engine::SqlitePrefs(path, engine::SqlitePrefs::Options::ForReading()).GetInt("CurrentStage"),
              14);
}

// However a second game names the store (a link to the file or to its folder), it finds the owner's
// lock and writes nothing.
TEST_F(StoreWithProgress, ASecondGameThroughALinkFindsTheOwnersLock) {
    std::filesystem::create_directories(dir / "other");
    std::filesystem::create_symlink(path, dir / "other" / "link.sqlite3");
    std::filesystem::create_directory_symlink(dir.Path(), dir / "folder-link");
    // The owner uses the plain path, so a lock named after the path as given would be missed by a
    // game that comes through a link.
    engine::SqlitePrefs first(path);
    for (const auto& name : {dir / "other" / "link.sqlite3", dir / "folder-link" / "prefs.sqlite3"}) {
        SCOPED_TRACE(name.string());
        engine::LogCapture log;
        engine::SqlitePrefs second(name);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(second.GetInt("CurrentStage"), 12);
        EXPECT_FALSE(second.WritesToFile());
        second.SetInt("CurrentStage", 1);
    }
    // No file named after the link may appear beside it, such as a lock of its own or a copy moved
    // aside.
    EXPECT_TRUE(FilesStartingWith(dir / "other", "link.sqlite3-").empty());
    EXPECT_EQ(engine::SqlitePrefs(path, engine::SqlitePrefs::Options::ForReading()).GetInt("CurrentStage"),
              12);
}

// A lock name taken by a folder or a link is no lock: the store is read and nothing is written.
TEST_F(StoreWithProgress, ALockNameThatIsAFolderOrALinkIsRefusedWithOneLine) {
    const std::filesystem::path lock = dir / "prefs.sqlite3-lock";
    const std::filesystem::path elsewhere = dir / "elsewhere";
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"folder", [&] { std::filesystem::create_directory(lock); }},
        {"link", [&] { std::filesystem::create_symlink(elsewhere, lock); }},
    };
    for (const auto& [what, plant] : cases) {
        SCOPED_TRACE(what);
        // Clears what earlier stores or the previous case left under the lock name, since neither
        // a folder nor a link can be made over an existing entry. For a link, the link itself is
        // removed and not its target.
        std::filesystem::remove_all(lock);
        plant();
        engine::LogCapture log;
        engine::SqlitePrefs prefs(path);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, lock.string()), 1);
        EXPECT_EQ(prefs.GetInt("CurrentStage"), 12);
        EXPECT_FALSE(prefs.WritesToFile());
        prefs.SetInt("CurrentStage", 1);
        // The link points at nothing, so opening it with permission to create would make this
        // file. Its absence shows that the link was not followed.
        EXPECT_FALSE(std::filesystem::exists(elsewhere));
    }
    std::filesystem::remove_all(lock);
    EXPECT_EQ(engine::SqlitePrefs(path, engine::SqlitePrefs::Options::ForReading()).GetInt("CurrentStage"),
              12);
}

TEST(SqlitePrefsFaultTest, TheOwnerOfAStoreHandsItOnWhenItCloses) {
    test::TempDir dir;
    const auto path = dir / "prefs.sqlite3";
    { engine::SqlitePrefs first(path); }
    engine::LogCapture log;
    engine::SqlitePrefs next(path);
    EXPECT_TRUE(next.WritesToFile());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(SqlitePrefsFaultTest, AMalformedIndexIsFoundAtOpenAndTheValuesMoveToAFreshStore) {
    test::TempDir dir;
    const auto path = dir / "prefs.sqlite3";
    // Works on a copy, because the store moves and replaces the file it is given.
    std::filesystem::copy_file(std::string(CROWDLIGHT_TEST_DATA_DIR) + "/malformed-index.sqlite3", path);
    const std::string damaged = ReadAll(path);

    engine::LogCapture log;
    {
        engine::SqlitePrefs prefs(path);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, path.string()), 1);
        // The table's values can still be read although the index is malformed, which is what
        // allows them to be carried over to a fresh store.
        EXPECT_EQ(prefs.GetInt("CurrentStage"), 3);
        EXPECT_EQ(prefs.GetString("LANG"), "fr-fr");
        // Two wins in a row, each of which the damaged file refused.
        prefs.SetInt("CurrentStage", 4);
        prefs.SetInt("CurrentStage", 5);
        EXPECT_TRUE(prefs.IsPersistent());
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    const auto aside = FilesStartingWith(dir.Path(), kAside);
    ASSERT_EQ(aside.size(), 1u);
    // The file set aside must match the original byte for byte, so nothing was written to it
    // before it was moved.
    EXPECT_EQ(ReadAll(aside[0]), damaged);

    log.Clear();
    engine::SqlitePrefs reopened(path);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(reopened.GetInt("CurrentStage"), 5);
    EXPECT_EQ(reopened.GetString("LANG"), "fr-fr");
    // Counts the keys as well, so that a value not checked by name here can't be lost in the move
    // unnoticed.
    EXPECT_EQ(reopened.Keys().size(), 3u);
}

TEST(SqlitePrefsFaultTest, AnIndexBrokenDuringTheRunIsReplacedOnceWithEveryValue) {
    test::TempDir dir;
    const auto path = dir / "prefs.sqlite3";
    const std::string damaged = ReadAll(std::string(CROWDLIGHT_TEST_DATA_DIR) + "/malformed-index.sqlite3");
    test::WriteAll(path, damaged);
    {
        RawDb repair(path);
        // REINDEX rebuilds the index from the table, so the store opens on a healthy file and the
        // damage can be put back later.
        ASSERT_EQ(repair.Exec("REINDEX"), SQLITE_OK);
    }
    engine::SqlitePrefs prefs(path);
    test::EventRecorder<const std::string&, const PrefValue&> written(prefs.OnWritten());
    ASSERT_TRUE(prefs.IsPersistent());

    // The index breaks under the running game; another connection's commit makes it read the file anew.
    test::WriteAll(path, damaged);
    {
        RawDb other(path);
        // Setting user_version commits a change without touching the broken index. The commit
        // tells the running store that its cached pages are out of date.
        ASSERT_EQ(other.Exec("PRAGMA user_version = 1"), SQLITE_OK);
    }
    engine::LogCapture log;
    // The write meets the broken index, and the store is replaced within this same call: one
    // error, and the value is already in the file afterwards.
    prefs.SetInt("CurrentStage", 4);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, path.string()), 1);
    EXPECT_TRUE(prefs.IsPersistent());
    prefs.SetInt("Gold_Amount", 60);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // Two writes, two announcements: carrying the old values over to the fresh file is not
    // announced.
    EXPECT_EQ(written.Count(), 2u);
    EXPECT_EQ(FilesStartingWith(dir.Path(), kAside).size(), 1u);

    engine::SqlitePrefs reader(path, engine::SqlitePrefs::Options::ForReading());
    EXPECT_TRUE(reader.WasRead());
    EXPECT_EQ(reader.GetInt("CurrentStage"), 4);
    EXPECT_EQ(reader.GetInt("Gold_Amount"), 60);
    EXPECT_EQ(reader.GetString("LANG"), "fr-fr");
}

TEST(SqlitePrefsFaultTest, ASocketInPlaceOfTheFileIsNeitherOpenedNorMoved) {
    test::TempDir dir;
    const auto path = dir / "prefs.sqlite3";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less, which leaves room for the terminating zero that strcpy adds.
    ASSERT_LT(path.string().size(), sizeof(address.sun_path));
    std::strcpy(address.sun_path, path.c_str());
    // Binding creates the socket's entry in the file system, so the path exists but is not a
    // regular file.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);

    engine::LogCapture log;
    // Both ways of opening are tried. Each must refuse the socket with one error, which gives the
    // two counted below, and still keep values in memory.
    for (const bool readOnly : {false, true}) {
        engine::SqlitePrefs prefs(
            path, readOnly ? engine::SqlitePrefs::Options::ForReading() : engine::SqlitePrefs::Options{});
        EXPECT_FALSE(prefs.WritesToFile());
        prefs.SetInt("CurrentStage", 2);
        EXPECT_EQ(prefs.GetInt("CurrentStage"), 2);
    }
    EXPECT_EQ(log.Count(LogLevel::Error, path.string()), 2);
    EXPECT_TRUE(std::filesystem::is_socket(path));
    EXPECT_TRUE(FilesStartingWith(dir.Path(), kAside).empty());
    ::close(fd);
}

}  // namespace
