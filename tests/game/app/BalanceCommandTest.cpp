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

nlohmann::json Gate(const std::string& type, int value) {
    return nlohmann::json{{"value", value}, {"isMoving", false}, {"type", type}};
}

/// Ten rows of the same two gates; the rival takes the first, a positive one, whatever its draw.
nlohmann::json Stage(const std::string& scene, const nlohmann::json& first, const nlohmann::json& second) {
    nlohmann::json gates = nlohmann::json::array();
    for (int row = 0; row < 10; ++row) {
        gates.push_back(first);
        gates.push_back(second);
    }
    return {{"stageScene", scene},     {"environment", "meadow"},
            {"gates", gates},          {"gateCountsUntilRedLight", {5}},
            {"rivalSuccessRate", 0.0}, {"rivalStartCount", 1}};
}

/// The game's content with a stage list of two. On the first the rival takes ×1 every row and stays
/// near one member, a careful player takes +1 and ends near eleven (a gate left out at random shifts
/// the rows), a careless one who always takes the worse gate stays at one. On the second the careful
/// player doubles every row up to the pool.
class BalanceCommand : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("crowdlight-balance-test-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        content = dir / "content";
        fs::copy(CROWDLIGHT_CONTENT_DIR, content, fs::copy_options::recursive);
        const nlohmann::json stages{{"currentSetId", "Two"},
                                    {"stagesSets",
                                     {{{"setId", "Two"},
                                       {"stages",
                                        {Stage("Stage01", Gate("Multiply", 1), Gate("Add", 1)),
                                         Stage("Stage02", Gate("Multiply", 2), Gate("Add", 1))}}}}}};
        std::ofstream(content / "stages" / "stages.json") << stages.dump(2);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
    fs::path content;
};

TEST_F(BalanceCommand, PlaysEveryStageOverTheSeedsAndTablesAndPlotsTheResults) {
    const fs::path png = dir / "balance.png";
    const test::RunResult run = test::RunGame("balance --seeds 2 --stages 5 --careless 1 --content " +
                                              content.string() + " --png " + png.string());
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_NE(run.out.find("2 stage(s) of set \"Two\" x 2 seed(s) x a careful and a careless bot"),
              std::string::npos)
        << run.out;
    // stage, scene, runs, the careful and the careless bot's wins, then the careful one's crowds at the
    // clash and its margin
    EXPECT_TRUE(std::regex_search(
        run.out,
        std::regex(R"(\n1 +Stage01 +2 +100% +0% +\d+(\.5)? \(\d+-11\) +\S+ \(\d+-\d+\) +\d+% of crowd )")))
        << run.out;
    EXPECT_TRUE(
        std::regex_search(run.out, std::regex(R"(\n2 +Stage02 +2 +\d+% +0% .*careful 2 at the pool's cap)")))
        << run.out;
    EXPECT_EQ(run.out.find("\n3 "), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("unfinished"), std::string::npos) << run.out;

    std::ifstream plot(png, std::ios::binary);
    char header[8] = {};
    plot.read(header, sizeof header);
    EXPECT_EQ(std::string(header + 1, 3), "PNG");
}

TEST_F(BalanceCommand, RefusesWhatItCannotPlay) {
    struct Case {
        std::string args;
        const char* says;
    };
    const Case cases[] = {{"balance --seeds 0", "--seeds takes a whole number"},
                          {"balance --mistakes 2", "--mistakes takes a share"},
                          {"balance --careless -1", "--careless takes a share"},
                          {"balance --frobnicate 1", "unknown balance option"},
                          {"balance --content " + (dir / "nowhere").string(), "stages.json"}};
    for (const Case& c : cases) {
        const test::RunResult run = test::RunGame(c.args);
        EXPECT_EQ(run.code, 2) << c.args << "\n" << run.out;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << c.args << "\n" << run.out;
    }
}

}  // namespace
