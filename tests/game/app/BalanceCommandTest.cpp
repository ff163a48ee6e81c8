/*
 * Runs the game's balance command through RunGame and judges it by its exit code, its printed text
 * and the image it writes. SetUp gives each test a private copy of the game's content and replaces
 * the stage list there with two stages built by Row and Stage. Their outcomes are lopsided on
 * purpose, so the win rates in the printed table can be matched exactly. The second test passes
 * arguments that must be refused and looks for the reason in the output.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/RunGame.h"

namespace {

namespace fs = std::filesystem;

// A first gate of "Multiply" gets the value 2 and any other type gets 5, while the second gate has
// the value 1. Row("Multiply", "Add") is therefore a choice between times 2 and plus 1, and
// Row("Add", "Add") one between plus 5 and plus 1.
nlohmann::json Row(const std::string& first, const std::string& second) {
    auto gate = [](const std::string& type, int value) {
        return nlohmann::json{{"value", value}, {"isMoving", false}, {"type", type}};
    };
    nlohmann::json gates = nlohmann::json::array();
    gates.push_back(gate(first, first == "Multiply" ? 2 : 5));
    gates.push_back(gate(second, 1));
    return gates;
}

nlohmann::json Stage(const std::string& scene, const std::string& first, const std::string& second,
                     float rivalStrength) {
    // The rows are flattened into one array, so ten rows of two gates give 20 entries and a pair
    // is known only by its position.
    nlohmann::json gates = nlohmann::json::array();
    for (int row = 0; row < 10; ++row)
        for (const auto& gate : Row(first, second))
            gates.push_back(gate);
    return {{"stageScene", scene},
            {"environment", "meadow"},
            {"gates", gates},
            {"gateCountsUntilRedLight", {5}},
            {"rivalStrength", rivalStrength}};
}

/// The game's content with a stage list of two: one the rival is too weak to win, one it cannot lose
/// against a player who always takes the worse gate.
class BalanceCommand : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("crowdlight-balance-test-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        // A directory left by an earlier process with the same id would make the copy below fail,
        // because fs::copy without an overwrite option refuses existing files.
        fs::remove_all(dir);
        fs::create_directories(dir);
        content = dir / "content";
        fs::copy(CROWDLIGHT_CONTENT_DIR, content, fs::copy_options::recursive);
        const nlohmann::json stages{
            {"currentSetId", "Two"},
            {"stagesSets",
             {{{"setId", "Two"},
               {"stages",
                {Stage("Stage01", "Add", "Add", 0.05f), Stage("Stage02", "Multiply", "Add", 0.99f)}}}}}};
        // The temporary stream is flushed and closed at the end of this statement, so the game
        // started later reads a complete file.
        std::ofstream(content / "stages" / "stages.json") << stages.dump(2);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
    fs::path content;
};

TEST_F(BalanceCommand, PlaysEveryStageOverTheSeedsAndTablesAndPlotsTheResults) {
    const fs::path png = dir / "balance.png";
    const test::RunResult run = test::RunGame("balance --seeds 2 --stages 5 --mistakes 1 --content " +
                                              content.string() + " --png " + png.string());
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_NE(run.out.find("2 stage(s) of set \"Two\" x 2 seed(s)"), std::string::npos) << run.out;
    // stage, scene, runs, win rate, then the player's and the rival's size at the clash: a rival this
    // weak stops at two members
    EXPECT_TRUE(std::regex_search(run.out, std::regex(R"(\n1 +Stage01 +2 +100% +\S+ \(\S+\) +[12] \([12]-[12]\) )")))
        << run.out;
    EXPECT_TRUE(std::regex_search(run.out, std::regex(R"(\n2 +Stage02 +2 +0% )"))) << run.out;
    // The command asks for five stages but the set holds two, so the table has to end after row 2.
    EXPECT_EQ(run.out.find("\n3 "), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("unfinished"), std::string::npos) << run.out;

    std::ifstream plot(png, std::ios::binary);
    // The zeroed buffer makes a missing or short file fail the comparison instead of reading
    // indeterminate bytes.
    char header[8] = {};
    plot.read(header, sizeof header);
    // A PNG file begins with one non-text byte, and the three letters follow it at offsets 1 to 3.
    EXPECT_EQ(std::string(header + 1, 3), "PNG");
}

TEST_F(BalanceCommand, RefusesWhatItCannotPlay) {
    struct Case {
        std::string args;
        const char* says;
    };
    // The last case names a directory that is not created, so the complaint has to mention the
    // file looked for in it.
    const Case cases[] = {{"balance --seeds 0", "--seeds takes a whole number"},
                          {"balance --mistakes 2", "--mistakes takes a share"},
                          {"balance --frobnicate 1", "unknown balance option"},
                          {"balance --content " + (dir / "nowhere").string(), "stages.json"}};
    for (const Case& c : cases) {
        const test::RunResult run = test::RunGame(c.args);
        EXPECT_EQ(run.code, 2) << c.args << "\n" << run.out;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << c.args << "\n" << run.out;
    }
}

}  // namespace
