/*
 * Runs the game's command line as a user would and checks its exit code, its output and the files
 * it leaves behind. The cases cover the prefs commands, refused options and input files, the runs
 * that must not touch the player's store, and the content check. Each test works in a folder of
 * its own, and content is copied there before it is broken, so the shipped content stays as it is.
 * In these tests exit code 2 stands for refused input and 1 for a run that did not reach its goal,
 * so most checks compare the exact code together with the text that names the culprit.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <stb/stb_image.h>
#include <nlohmann/json.hpp>

#include "engine/prefs/SqlitePrefs.h"
#include "tests/support/RunGame.h"

namespace {

namespace fs = std::filesystem;

using test::RunGame;
using test::RunResult;

// Blank lines do not count, so "a\n\nb\n" gives 2. The tests use it to require an error of exactly
// one line.
int NonEmptyLines(const std::string& text) {
    int count = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        count += !line.empty();
    return count;
}

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// the next command starts. Binary mode keeps the bytes as given.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Returns the bytes unchanged, so two calls can be compared to prove that a file was not touched.
// A file that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together make the folder unique among tests running at once; a
        // leftover of the same name is cleared first.
        dir = fs::temp_directory_path() / ("crowdlight-cli-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string P(const char* name) const { return (dir / name).string(); }
    // Takes the names directly in the folder, without descending. Comparing two listings shows
    // files that were created, renamed or removed.
    std::set<std::string> Listing() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.insert(entry.path().filename().string());
        return names;
    }

    fs::path dir;
};

TEST_F(CommandLine, ReadingCommandsNeverChangeMoveOrCreateAFile) {
    {
        // The inner block closes the stream, so the note is written out before the game opens the
        // file.
        std::ofstream notes(dir / "notes.txt");
        notes << "call the dentist\n";
    }
    const auto before = Listing();
    for (const std::string& args :
         {"prefs list --prefs " + P("notes.txt"), "prefs get CurrentStage --prefs " + P("notes.txt")}) {
        RunResult r = RunGame(args);
        EXPECT_NE(r.code, 0) << args << "\n" << r.out;
        EXPECT_EQ(NonEmptyLines(r.out), 1) << args << "\n" << r.out;
        EXPECT_NE(r.out.find("notes.txt"), std::string::npos) << r.out;
    }
    EXPECT_EQ(ReadAll(dir / "notes.txt"), "call the dentist\n");
    // The content alone is not enough to compare: SQLite can put journal files beside a database,
    // and a store moved aside would change the names as well.
    EXPECT_EQ(Listing(), before);

    // SQLite creates a missing database when it opens one in its default mode, so reading a store
    // that is not there must fail without leaving a new file.
    RunResult missing = RunGame("prefs list --prefs " + P("none.sqlite3"));
    EXPECT_NE(missing.code, 0) << missing.out;
    EXPECT_NE(missing.out.find("no store"), std::string::npos) << missing.out;
    EXPECT_EQ(Listing(), before);
}

TEST_F(CommandLine, SetFailsWhenTheValueWasNotStored) {
    // A folder stands where the store's file should be, so the store cannot be opened at all.
    fs::create_directories(dir / "folder");
    RunResult folder = RunGame("prefs set CurrentStage 3 --prefs " + P("folder"));
    EXPECT_NE(folder.code, 0) << folder.out;

    // This 12 is the value that must survive each refused write below.
    ASSERT_EQ(RunGame("prefs set CurrentStage 12 --prefs " + P("p.sqlite3")).code, 0);
    {
        // Another program keeps the store locked while the command runs.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(P("p.sqlite3").c_str(), &other), SQLITE_OK);
        // BEGIN EXCLUSIVE takes the lock at once and holds it until the transaction ends, so the
        // command finds the store locked for as long as it runs.
        ASSERT_EQ(
            sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
            SQLITE_OK);
        // It waits only as long as it is told before it gives up.
        RunResult locked = RunGame("prefs set CurrentStage 1 --wait 50 --prefs " + P("p.sqlite3"));
        EXPECT_NE(locked.code, 0) << locked.out;
        // Closing the connection ends the open transaction and frees the lock, which the next
        // block needs to open the same store.
        sqlite3_close(other);
    }
    {
        // A running game owns the store.
        engine::SqlitePrefs game(dir / "p.sqlite3");
        // The game object above lives until the end of the block, so the store is owned while the
        // command runs and released before the value is read back.
        RunResult owned = RunGame("prefs set CurrentStage 1 --prefs " + P("p.sqlite3"));
        EXPECT_NE(owned.code, 0) << owned.out;
    }
    RunResult get = RunGame("prefs get CurrentStage --prefs " + P("p.sqlite3"));
    EXPECT_EQ(get.code, 0) << get.out;
    // The output is compared whole: the value and a line end, and nothing else around it.
    EXPECT_EQ(get.out, "12\n");
    // The quotes make the shell pass an empty argument; without them the option would have no
    // value at all.
    EXPECT_EQ(RunGame("prefs set CurrentStage 3 --prefs ''").code, 2);
    // A negative number, a word, an empty value and a number past the upper limit are each refused
    // with the same message before a value is stored.
    for (const char* wait : {"-1", "abc", "", "600001"}) {
        RunResult bad =
            RunGame("prefs set CurrentStage 3 --wait '" + std::string(wait) + "' --prefs " + P("p.sqlite3"));
        EXPECT_EQ(bad.code, 2) << wait << ": " << bad.out;
        EXPECT_NE(bad.out.find("--wait takes milliseconds"), std::string::npos) << bad.out;
    }
}

TEST_F(CommandLine, SetLeavesADamagedFileAsItIsAndFails) {
    // Two kinds of unreadable store: a SQLite file with a malformed index, and plain text that is
    // no database.
    fs::copy_file(std::string(CROWDLIGHT_TEST_DATA_DIR) + "/malformed-index.sqlite3", dir / "p.sqlite3");
    {
        std::ofstream notes(dir / "notes.txt");
        notes << "call the dentist\n";
    }
    for (const char* name : {"p.sqlite3", "notes.txt"}) {
        const std::string before = ReadAll(dir / name);
        RunResult set = RunGame("prefs set CurrentStage 4 --prefs " + P(name));
        EXPECT_NE(set.code, 0) << name << "\n" << set.out;
        EXPECT_EQ(NonEmptyLines(set.out), 1) << name << "\n" << set.out;
        // Compared byte for byte, since a repair attempt could change the file even though the
        // command reports a failure.
        EXPECT_EQ(ReadAll(dir / name), before) << name;
    }
    // Moving a damaged store aside is left to the game itself; the set command must not leave such
    // a copy behind.
    for (const auto& name : Listing())
        EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name;

    // The game itself moves the damaged store aside and keeps what could be read of it.
    RunResult game = RunGame("--headless --frames 3 --prefs " + P("p.sqlite3"));
    EXPECT_EQ(game.code, 0) << game.out;
    RunResult list = RunGame("prefs list --prefs " + P("p.sqlite3"));
    EXPECT_EQ(list.code, 0) << list.out;
    // The language comes from the damaged file, so finding it in the store now at that path shows
    // that the readable part was carried over.
    EXPECT_NE(list.out.find("LANG = \"fr-fr\""), std::string::npos) << list.out;
}

TEST_F(CommandLine, BadOptionsAndScriptsAreOneErrorLineAndExitCodeTwo) {
    const std::string overflow = std::string(CROWDLIGHT_TEST_DATA_DIR) + "/input-number-overflow.json";
    // Each entry pairs the arguments with the text the error line must contain: the option at
    // fault, or the path of the script.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--headless --bot --bot-reaction nan --prefs " + P("p.db"), "--bot-reaction"},
        {"--headless --bot --bot-reaction inf --prefs " + P("p.db"), "--bot-reaction"},
        {"--headless --bot --bot-reaction -inf --prefs " + P("p.db"), "--bot-reaction"},
        {"--headless --prefs ''", "--prefs"},
        {"--headless --trace '' --prefs " + P("p.db"), "--trace"},
        {"--headless --until stages:2 --stage-frames 0 --prefs " + P("p.db"), "--stage-frames"},
        {"--headless --input " + overflow + " --prefs " + P("p.db"), overflow},
    };
    for (const auto& [args, named] : cases) {
        RunResult r = RunGame(args);
        // The exact code matters: a crash or a run that merely failed would also be nonzero.
        EXPECT_EQ(r.code, 2) << args << "\n" << r.out;
        EXPECT_EQ(NonEmptyLines(r.out), 1) << args << "\n" << r.out;
        EXPECT_NE(r.out.find(named), std::string::npos) << args << "\n" << r.out;
    }
}

// Options past their limits, outputs that would hang or lose the trace, files too deep to read and
// stores that are not this game's: each is one line naming what, and exit code 2.
TEST_F(CommandLine, HostileOptionsAndFilesAreOneLineAndExitCodeTwo) {
    // Opening a pipe for writing blocks until something reads from it, so a trace sent there would
    // hang the game if it were not refused first.
    ASSERT_EQ(::mkfifo(P("fifo").c_str(), 0600), 0);
    // Well-formed JSON, but 100000 arrays deep. A parser that recurses per level could run out of
    // stack, so the reader stops at the depth its message names, 64.
    WriteText(dir / "deep.json", std::string(100000, '[') + std::string(100000, ']'));
    {
        sqlite3* other = nullptr;
        // Builds a valid SQLite database with a table that is not the game's, so it opens without
        // an error and has to be recognised by what it holds.
        ASSERT_EQ(sqlite3_open(P("bookmarks.db").c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE places (url TEXT); INSERT INTO places VALUES ('x');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(other);
    }
    // Read after the connection is closed, so these are the final bytes to compare with once the
    // game has been pointed at the file.
    const std::string bookmarks = ReadAll(dir / "bookmarks.db");
    // The rows cover values of the wrong kind or size, outputs that cannot take a trace and stores
    // that are not the game's. On Linux, /dev/full opens normally and fails each write for lack of
    // space.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"prefs set CurrentStage abc --prefs " + P("set.db"), "CurrentStage"},
        {"prefs set CurrentStage 99999999999 --prefs " + P("set.db"), "CurrentStage"},
        {"prefs set MusicEnabled 7 --prefs " + P("set.db"), "MusicEnabled"},
        {"balance --seeds 2000000000", "--seeds"},
        {"--headless --frames 3 --trace " + P("fifo") + " --prefs " + P("p.db"), "fifo"},
        {"--headless --frames 3 --trace /dev/full --prefs " + P("p.db"), "/dev/full"},
        {"--headless --frames 3 --input " + P("deep.json") + " --prefs " + P("p.db"), "deeper than 64"},
        {"--headless --frames 3 --prefs " + P("bookmarks.db"), "another program's database"},
        {"--headless --frames 3 --prefs /dev/null", "/dev/null"},
        {"prefs set Gold_Amount 5 --prefs " + P("bookmarks.db"), "another program's database"},
    };
    for (const auto& [args, named] : cases) {
        RunResult r = RunGame(args);
        EXPECT_EQ(r.code, 2) << args << "\n" << r.out;
        EXPECT_NE(r.out.find(named), std::string::npos) << args << "\n" << r.out;
    }
    EXPECT_EQ(ReadAll(dir / "bookmarks.db"), bookmarks);
    // A refused store must not get a companion events file beside it either.
    EXPECT_FALSE(fs::exists(dir / "bookmarks.events.sqlite3"));
    EXPECT_FALSE(fs::exists("/dev/null.events.sqlite3"));
    EXPECT_FALSE(fs::exists(dir / "set.db")) << "a refused value must not create the store";

    // A share too small for a float is still a share from 0 to 1.
    RunResult tiny = RunGame("--headless --bot --bot-mistakes 1e-45 --frames 3 --prefs " + P("p.db"));
    EXPECT_EQ(tiny.code, 0) << tiny.out;
}

// Takes the number from the game's closing message, so "ran 300 frames" gives 300. Without such a
// message it returns -1, which fails both comparisons that use it.
long long FramesRun(const std::string& out) {
    std::smatch match;
    const std::regex ran("ran ([0-9]+) frames");
    return std::regex_search(out, match, ran) ? std::stoll(match[1]) : -1;
}

TEST_F(CommandLine, TheFrameCapOfAnUntilRunIsPerStage) {
    // Each of the first two stages takes the bot about 2000 frames; together they take more than one cap.
    RunResult two = RunGame("--headless --bot --until stages:2 --stage-frames 2500 --prefs " + P("p.db"));
    EXPECT_EQ(two.code, 0) << two.out;
    // About 2000 frames per stage make some 4000 in all, more than one cap of 2500. Finishing both
    // stages is possible only if the count starts afresh with each stage.
    EXPECT_GT(FramesRun(two.out), 2500) << two.out;
    EXPECT_NE(two.out.find("2 stage(s) finished"), std::string::npos) << two.out;

    // 300 frames are too few for a stage, so the run stops exactly at the cap with exit code 1.
    // The store is a new one, so the game begins at the first stage again.
    RunResult stuck = RunGame("--headless --bot --until stages:1 --stage-frames 300 --prefs " + P("q.db"));
    EXPECT_EQ(stuck.code, 1) << stuck.out;
    EXPECT_EQ(FramesRun(stuck.out), 300) << stuck.out;
}

TEST_F(CommandLine, TheDemoWithoutADisplayLeavesThePlayersStoreAlone) {
    // No display: the game says so and the bot plays one stage; the player's real store must not learn of it.
    const fs::path data = dir / "data";
    fs::create_directories(data);
    // The second argument goes in front of the command. Here it removes the display variables and
    // points the player's data folder into the test's own, where a stray store can be seen.
    RunResult demo =
        RunGame("", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_DATA_HOME=" + data.string());
    EXPECT_EQ(demo.code, 0) << demo.out;
    EXPECT_NE(demo.out.find("no display here"), std::string::npos) << demo.out;
    EXPECT_NE(demo.out.find("1 stage(s) finished"), std::string::npos) << demo.out;
    EXPECT_NE(demo.out.find("throwaway store"), std::string::npos) << demo.out;
    // The place under XDG_DATA_HOME where the player's store would be.
    EXPECT_FALSE(fs::exists(data / "crowdlight" / "prefs.sqlite3"))
        << "the demo wrote into the player's store";
}

TEST_F(CommandLine, TheGalleryLeavesThePlayersStoreAlone) {
    // It plays from a first game and turns the settings German; neither may reach the player's store.
    const fs::path data = dir / "data";
    fs::create_directories(data);
    // Cut short after its first moment, which is an exit of 1 naming the moments it did not reach.
    RunResult gallery =
        RunGame("--gallery " + (dir / "gallery").string() + " --frames 120",
                "env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME=" + data.string());
    // The exit code is left unchecked because the run is cut short. The picture shows that the
    // gallery did start; without it, the missing store would prove nothing.
    EXPECT_TRUE(fs::exists(dir / "gallery" / "menu.png")) << gallery.out;
    EXPECT_NE(gallery.out.find("throwaway store"), std::string::npos) << gallery.out;
    EXPECT_FALSE(fs::exists(data / "crowdlight" / "prefs.sqlite3"))
        << "the gallery wrote into the player's store";
}

TEST_F(CommandLine, HelpSaysWhereScriptPositionsCountFrom) {
    RunResult help = RunGame("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("bottom-left"), std::string::npos) << help.out;
}

// Where a file should be, a folder, a pipe or a link to a device once aborted or blocked start-up.
TEST_F(CommandLine, ANonFileWhereContentShouldBeIsOneLineAndExitTwo) {
    // A content file and what takes its place: a pipe, a folder or a link to a device.
    struct Case {
        const char* file;
        const char* kind;
    };
    for (const Case c : {Case{"run/gates.json", "pipe"}, Case{"translation/translation.csv", "folder"},
                         Case{"redlight/light.json", "device"}, Case{"shaders/ground.frag", "pipe"}}) {
        const fs::path content = dir / "content";
        // Each round starts from a fresh copy, so the file under test is the only one that is
        // wrong.
        fs::remove_all(content);
        fs::copy(CROWDLIGHT_CONTENT_DIR, content, fs::copy_options::recursive);
        const fs::path target = content / c.file;
        // The name has to be free first: neither a pipe, a folder nor a link can be made where a
        // file already exists.
        fs::remove(target);
        if (std::string(c.kind) == "pipe")
            ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
        else if (std::string(c.kind) == "folder")
            fs::create_directories(target);
        else
            fs::create_symlink("/dev/zero", target);
        // Reading a pipe without a writer blocks, and /dev/zero never ends. After 20 seconds
        // timeout stops the game and exits with 124, so a hang fails the check for 2 instead of
        // stalling the tests.
        RunResult r =
            RunGame("--headless --bot --frames 5 --content " + content.string() + " --prefs " + P("p.db"),
                    "timeout 20");
        EXPECT_EQ(r.code, 2) << c.file << ": " << r.out;
        EXPECT_EQ(NonEmptyLines(r.out), 1) << c.file << ": " << r.out;
        EXPECT_NE(r.out.find(c.file), std::string::npos) << r.out;
    }
    // The same rule for an input script, which is named on the command line and lies outside the
    // content folder.
    ASSERT_EQ(::mkfifo(P("script.json").c_str(), 0600), 0);
    RunResult script =
        RunGame("--headless --frames 5 --input " + P("script.json") + " --prefs " + P("q.db"), "timeout 20");
    EXPECT_EQ(script.code, 2) << script.out;
    EXPECT_NE(script.out.find("a pipe"), std::string::npos) << script.out;
}

TEST_F(CommandLine, CheckContentNamesEveryProblemOfABrokenCopy) {
    // The unbroken content has to pass first, with a single line of output; otherwise the problems
    // found below could not be put down to the edits.
    RunResult shipped = RunGame("check-content " + std::string(CROWDLIGHT_CONTENT_DIR));
    EXPECT_EQ(shipped.code, 0) << shipped.out;
    EXPECT_EQ(NonEmptyLines(shipped.out), 1) << shipped.out;

    const fs::path content = dir / "content";
    fs::copy(CROWDLIGHT_CONTENT_DIR, content, fs::copy_options::recursive);
    // Every field kept, one past its limit: a file that also lost fields would name each of them.
    nlohmann::json gates =
        nlohmann::json::parse(ReadAll(content / "run" / "gates.json"), nullptr, true, true);
    // The file was parsed with comments allowed, the last argument of parse. Only this number
    // changes, and the record is written back without its comments.
    gates["zDistance"] = 0.001;
    WriteText(content / "run" / "gates.json", gates.dump(2));
    std::ofstream(content / "redlight" / "sniper.json") << R"({"bulletsPerSniper": "many"})";
    // The files named are opened too: a picture that is not one, a sound cut short.
    std::ofstream(content / "icons" / "coin.svg") << "a coin, in words";
    const std::string wave = ReadAll(content / "sounds" / "tap-positive.wav");
    // Keeps the beginning of the sound and drops the rest, so the file still starts like a WAV but
    // ends too early.
    std::ofstream(content / "sounds" / "tap-positive.wav", std::ios::binary) << wave.substr(0, 100);
    const std::string before = ReadAll(content / "run" / "gates.json");
    RunResult broken = RunGame("check-content " + content.string());
    EXPECT_EQ(broken.code, 2) << broken.out;
    EXPECT_NE(broken.out.find("run/gates.json: field \"zDistance\""), std::string::npos) << broken.out;
    EXPECT_NE(broken.out.find("redlight/sniper.json: field \"bulletsPerSniper\""), std::string::npos)
        << broken.out;
    EXPECT_NE(broken.out.find("icons/coin.svg: is not an SVG picture"), std::string::npos) << broken.out;
    EXPECT_NE(broken.out.find("\"sounds/tap-positive.wav\" is not a readable WAV sound"), std::string::npos)
        << broken.out;
    // The exact total shows that one problem does not hide the others and that none is reported
    // twice: two records, a picture and a sound make 4.
    EXPECT_NE(broken.out.find("4 problem(s)"), std::string::npos) << broken.out;
    EXPECT_EQ(ReadAll(content / "run" / "gates.json"), before) << "a check changes nothing";
}

// Counts and sizes the game allocates by, the scenes start-up loads and the files records name are
// checked at load: a copy past their limits is refused by check-content with the file and the field,
// as the game refuses it.
TEST_F(CommandLine, CheckContentRefusesCountsPastTheirLimitsScenesThatDoNotExistAndFilesOutsideContent) {
    // One value to overwrite in one file. The pointer is a JSON Pointer counting from 0, so
    // "/particles/1/look/count" is the field that the message calls particles[1].look.count.
    struct Case {
        const char* file;
        const char* pointer;
        nlohmann::json value;
        const char* named;
    };
    const Case cases[] = {
        {"presentation/looks.json", "/particles/1/look/count", 2147483647,
         "presentation/looks.json: field \"particles[1].look.count\": 2147483647 must be within 0..1000"},
        {"presentation/looks.json", "/particles/0/look/size", 1e30, "field \"particles[0].look.size\""},
        {"audio/sound.json", "/bufferFrames", 1000000000,
         "audio/sound.json: field \"bufferFrames\": 1000000000 must be at most 16384"},
        {"publisher/startup.json", "/coreSceneName", "Nowhere",
         "publisher/startup.json: field \"coreSceneName\": \"Nowhere\" names no scene"},
        // Files a record names stay inside the content folder.
        {"presentation/looks.json", "/shaders/0/vertex", "../../etc/passwd",
         "field \"shaders[0].vertex\": \"../../etc/passwd\" climbs out of the content folder"},
        {"audio/sound.json", "/clips/2/file", "/etc/passwd",
         "field \"clips[2].file\": \"/etc/passwd\" is an absolute path"},
        {"core.json", "/installers/3/config", "/etc/passwd",
         "field \"config\": \"/etc/passwd\" is an absolute path"},
    };
    for (const Case& c : cases) {
        // Adds the expected message to each failure in this round, which tells the rows of the
        // table apart.
        SCOPED_TRACE(c.named);
        const fs::path content = dir / "content";
        fs::remove_all(content);
        fs::copy(CROWDLIGHT_CONTENT_DIR, content, fs::copy_options::recursive);
        nlohmann::json json = nlohmann::json::parse(ReadAll(content / c.file), nullptr, true, true);
        // Replaces the value in place and leaves the rest of the record whole, so the named field
        // is the cause of the refusal.
        json[nlohmann::json::json_pointer(c.pointer)] = c.value;
        WriteText(content / c.file, json.dump(2));
        RunResult r = RunGame("check-content " + content.string());
        EXPECT_EQ(r.code, 2) << r.out;
        EXPECT_NE(r.out.find(c.named), std::string::npos) << r.out;
    }
}

/// Pixels of the screenshot that are near magenta, a colour no shipped picture or look comes close to.
int MagentaPixels(const fs::path& png) {
    // Returns the number of matching pixels, or -1 if the picture cannot be read, which fails the
    // check for more than 500 as well as the check for 0.
    int width = 0, height = 0, channels = 0;
    // The last argument asks for three channels whatever the file holds, so pixel i has its red,
    // green and blue at 3 * i, 3 * i + 1 and 3 * i + 2.
    unsigned char* pixels = stbi_load(png.c_str(), &width, &height, &channels, 3);
    if (pixels == nullptr)
        return -1;
    int count = 0;
    // Each comparison adds 0 or 1. The limits leave some room around pure magenta (255, 0, 255)
    // for pixels changed a little by drawing.
    for (int i = 0; i < width * height; ++i)
        count += pixels[3 * i] > 200 && pixels[3 * i + 1] < 60 && pixels[3 * i + 2] > 200;
    stbi_image_free(pixels);
    return count;
}

// The window draws the pictures of the content folder it was given, not those of the built-in one: the
// play button's picture, painted magenta in a copy, shows magenta only when the copy is chosen.
TEST_F(CommandLine, TheWindowDrawsThePicturesOfTheChosenContentFolder) {
    const fs::path content = dir / "content";
    fs::copy(CROWDLIGHT_CONTENT_DIR, content, fs::copy_options::recursive);
    // A square that fills the whole picture, so the button shows a large area of the colour and
    // not just an outline.
    WriteText(content / "icons" / "play.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
              R"(<rect width="64" height="64" fill="#ff00ff"/></svg>)");
    // The two runs use separate stores, so nothing saved by the first can change what the second
    // shows.
    const RunResult chosen = RunGame("--frames 30 --screenshot " + P("chosen.png") + " --content " +
                                     content.string() + " --prefs " + P("a.db"));
    ASSERT_EQ(chosen.code, 0) << chosen.out;
    const RunResult shipped =
        RunGame("--frames 30 --screenshot " + P("shipped.png") + " --prefs " + P("b.db"));
    ASSERT_EQ(shipped.code, 0) << shipped.out;
    EXPECT_GT(MagentaPixels(dir / "chosen.png"), 500);
    // The counterpart: with the built-in content there is no such pixel, so the magenta above can
    // only come from the copy.
    EXPECT_EQ(MagentaPixels(dir / "shipped.png"), 0);
}

// One edit to a content file: from is replaced by to, or removed if to is empty, and said is a
// piece of the message that must follow.
struct CompositionCase {
    const char* name;
    const char* file;
    const char* from;
    const char* to;
    const char* said;
};

// Files that read well but make a game that cannot run as authored.
constexpr CompositionCase kCompositionCases[] = {
    {"AnInstallerTheCompositionNeeds", "core.json",
     "    {\"type\": \"AudioInstaller\", \"musicConfig\": \"audio/music.json\", \"sfxConfig\": "
     "\"audio/sfx.json\",\n     \"feedbackConfig\": \"audio/feedback.json\"},\n",
     "", "no binding for"},
    {"AnEditorEntryNoInstallerBinds", "devtools/inspector.json", "\"GoldConfig\",",
     "\"GoldConfig\", \"GoldConfg\",", "\"GoldConfg\" is not a record any installer of core.json binds"},
    {"AFlagTheFlagsRecordLacks", "publisher/remote_config.json",
     "    {\"featureId\": \"VibrationToggle\", \"featureState\": true},\n", "",
     "follows the flag \"VibrationToggle\", which the flags' record does not hold"},
};

TEST_F(CommandLine, CheckContentComposesTheGameAndNamesWhatWouldStopOrMuteIt) {
    for (const CompositionCase& c : kCompositionCases) {
        SCOPED_TRACE(c.name);
        const fs::path content = dir / c.name;
        fs::copy(CROWDLIGHT_CONTENT_DIR, content, fs::copy_options::recursive);
        std::string text = ReadAll(content / c.file);
        // The text is matched exactly, spaces and line ends included. If the shipped file no
        // longer contains it, the test stops here, because an unedited copy would be checked
        // instead.
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << "the shipped file changed: " << c.file;
        text.replace(at, std::string(c.from).size(), c.to);
        std::ofstream(content / c.file) << text;
        const RunResult r = RunGame("check-content " + content.string());
        EXPECT_EQ(r.code, 2) << r.out;
        EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
    }
}

// One way to break a content file, with the message it must lead to. An empty to cuts the text
// out, which is different from a null one.
struct BrokenCopyCase {
    const char* name;
    const char* file;
    /// Replaced by `to` once; null replaces the whole file, and a null `to` then deletes it.
    const char* from;
    const char* to;
    const char* said;
};

// One way to break a copy of the content per row; check-content loads each file as the game does and
// names the file and what is wrong.
constexpr BrokenCopyCase kBrokenCopyCases[] = {
    {"ALanguageColumnTheRecordExpects", "translation/translation.csv", "KEY;en-us;de-de;fr-fr;es-es",
     "KEY;en-us;de-de;fr-fr;es-mx",
     "translation/translation.json: field \"expectedLanguages[3].code\": \"es-es\" has no column"},
    {"AKeyTheButtonShows", "translation/translation.csv",
     "START;Tap to play;Tippen zum Spielen;Touchez pour jouer;Toca para jugar\n", "",
     "translation/translation.csv: has no \"en-us\" text of \"START\""},
    {"AKeyTheTutorialShows", "tutorial/tutorial.json", "\"TUTORIAL_HOLD_TITLE\"", "\"TUTORIAL_HOLD_TITEL\"",
     "\"TUTORIAL_HOLD_TITEL\", which "},
    {"ACellThatIsNotUtf8", "translation/translation.csv", "Tap to play", "Tap \xff play",
     "translation/translation.csv: line 4: byte 11 is not UTF-8 text"},
    {"AnUnbalancedQuote", "translation/translation.csv", "Tap to play", "\"Tap to play",
     "translation/translation.csv: line 4: code \"START\" has an unbalanced quote"},
    {"AShaderThatDoesNotCompile", "shaders/sky.frag", "fragColor = vec4(color, 1.0);",
     "fragColor = vec4(color, 1.0)", "shader \"sky\" (shaders/ground.vert, shaders/sky.frag) does not build"},
    {"AShaderThatDoesNotLink", "shaders/sky.frag", "in vec4 vColor;", "in vec2 vColor;", "does not link"},
    {"AnEmptyShader", "shaders/sky.frag", nullptr, "// nothing yet\n",
     "field \"shaders[1].fragment\": shader source \"shaders/sky.frag\" is empty"},
    {"AShaderWithItsOwnVersionLine", "shaders/sky.frag", "in vec3 vWorld;", "#version 450\nin vec3 vWorld;",
     "has a #version line of its own"},
    {"ATruncatedPicture", "icons/coin.svg", nullptr, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"6",
     "icons/coin.svg: is not a readable SVG picture"},
    {"AnEntityBombPicture", "icons/coin.svg", nullptr,
     "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>"
     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"><text>&b;</text></svg>",
     "icons/coin.svg: declares XML entities"},
    {"AStageSetThatIsNotThere", "stages/stages.json", "\"currentSetId\": \"Control\"",
     "\"currentSetId\": \"Contrl\"", "stages/stages.json: field \"currentSetId\": names no set"},
    {"AnEnvironmentThatIsNotThere", "stages/stages.json", "\"environment\": \"meadow\"",
     "\"environment\": \"moon\"", "stages/stages.json: stage 0 of the chosen set names environment \"moon\""},
    {"AGateWithoutItsType", "stages/stages.json", ",\n              \"type\": \"Add\"", "",
     "gates[0].type\": is missing"},
    {"ADivisionByZero", "stages/stages.json",
     "\"value\": 4,\n              \"isMoving\": false,\n              \"type\": \"Add\"",
     "\"value\": 0,\n              \"isMoving\": false,\n              \"type\": \"Divide\"",
     "gates[0].value\": a Divide gate by 0"},
    {"ANegativeGate", "stages/stages.json", "\"value\": 4,", "\"value\": -4,",
     "gates[0].value\": -4 must be at least 0"},
    {"ADoubledInstaller", "core.json", "{\"type\": \"GoldInstaller\", \"config\": \"gold/gold.json\"},",
     "{\"type\": \"GoldInstaller\", \"config\": \"gold/gold.json\"},\n    {\"type\": \"GoldInstaller\", "
     "\"config\": \"gold/gold.json\"},",
     "core.json: di: IGoldService is bound twice"},
    {"AMissingInstaller", "core.json", "    {\"type\": \"GoldInstaller\", \"config\": \"gold/gold.json\"},\n",
     "", "core.json: di: no binding for IGoldService"},
    {"ASoundFontOutsideTheSystemsFolders", "audio/sound.json", "/usr/share/sounds/sf2/TimGM6mb.sf2",
     "/etc/passwd", "field \"soundFont\": \"/etc/passwd\" is an absolute path outside"},
    {"ASoundFontThatClimbsOut", "audio/sound.json", "/usr/share/sounds/sf2/TimGM6mb.sf2",
     "/usr/share/sounds/sf2/../../../../etc/passwd", "is an absolute path outside"},
    // Colours keep every channel within 0..1, the looks' as much as the records'.
    {"AColourChannelPastOne", "presentation/environment.json", "\"fogColor\": [0.62, 0.8, 0.93, 1.0]",
     "\"fogColor\": [1.62, 0.8, 0.93, 1.0]",
     "presentation/environment.json: field \"environments[0].fogColor[0]\": 1.62 must be within 0..1"},
    {"ANegativeLookAlpha", "presentation/looks.json", "\"startColor\": [1.0, 0.92, 0.55, 1.0]",
     "\"startColor\": [1.0, 0.92, 0.55, -0.5]",
     "presentation/looks.json: field \"particles[0].look.startColor[3]\": -0.5 must be within 0..1"},
    // The game keeps a lost field at its on-creation value; the check names it.
    {"AFieldTheFileLost", "presentation/environment.json", "      \"fogColor\": [0.62, 0.8, 0.93, 1.0],\n",
     "",
     "presentation/environment.json: record EnvironmentConfig: field \"environments[0].fogColor\" is "
     "missing"},
    // The publisher's remote values, of the type the kit and the game read them as.
    {"APacingValueThatIsText", "publisher/remote_values.json", "\"VersionLabel\": \"1\",",
     "\"VersionLabel\": \"1\",\n    \"InterstitialSpacing\": \"often\",",
     "publisher/remote_values.json: field \"values.InterstitialSpacing\": expected a number of at least 0, "
     "got \"often\""},
    {"AFlagValueThatIsText", "publisher/remote_values.json", "\"ShopButton\": \"true\"",
     "\"ShopButton\": \"yes\"",
     "publisher/remote_values.json: field \"values.ShopButton\": expected true or false (or 1 or 0)"},
    // A picture that no record names, only a layout.
    {"APictureOnlyALayoutNames", "icons/cog.svg", nullptr, nullptr,
     "icons/cog.svg: is missing, and the image on \"CoreCanvas/MainMenuWindow/SettingsButton/Face/Icon\" "
     "shows the picture "
     "\"cog\""},
};

// Goes through the table with a copy per row, edits, replaces or deletes the one file, then runs
// the check on that copy.
TEST_F(CommandLine, CheckContentNamesTheFileOfEveryWayACopyIsBroken) {
    for (const BrokenCopyCase& c : kBrokenCopyCases) {
        SCOPED_TRACE(c.name);
        const fs::path content = dir / c.name;
        fs::copy(CROWDLIGHT_CONTENT_DIR, content, fs::copy_options::recursive);
        // The old text is needed only for an edit; a row that replaces or deletes the file starts
        // from an empty string.
        std::string text = c.from ? ReadAll(content / c.file) : std::string();
        if (c.from) {
            const std::size_t at = text.find(c.from);
            ASSERT_NE(at, std::string::npos) << "the shipped file changed: " << c.file;
            // Only the first match is replaced. That is why the edits of "value": 4 in the stages
            // file are expected to show up at gates[0].
            text.replace(at, std::string(c.from).size(), c.to);
        } else if (c.to) {
            text = c.to;
        }
        // Both texts null means the file itself has to go, and remove returning false would mean
        // it was not there to begin with.
        if (c.from || c.to)
            WriteText(content / c.file, text);
        else
            ASSERT_TRUE(fs::remove(content / c.file)) << c.file;
        const RunResult r = RunGame("check-content " + content.string());
        EXPECT_EQ(r.code, 2) << r.out;
        // Positions in the messages count from 1: in the row with the bad byte, "START;Tap " takes
        // up ten bytes, so the one that is not UTF-8 is byte 11.
        EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
        // Each copy is deleted as soon as it is checked, so the folder does not fill up with one
        // whole content tree per row before TearDown.
        fs::remove_all(content);
    }
}

}  // namespace
