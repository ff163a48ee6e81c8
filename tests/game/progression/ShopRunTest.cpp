#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/scenes/ShopLayout.h"
#include "tests/support/RunGame.h"

namespace {

namespace fs = std::filesystem;
using test::RunGame;

/// The game binary played by the bot on a store of its own, its trace read back as JSON lines.
class ShopRun : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("crowdlight-shop-" + std::to_string(::getpid()) + "-" +
               std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Store() const { return (dir / "prefs.sqlite3").string(); }

    /// The trace's events of that name, their arguments in order.
    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> found;
        for (const nlohmann::json& event : Traced(name))
            found.push_back(event["args"]);
        return found;
    }

    /// The trace's event lines of that name, whole: frame and arguments.
    std::vector<nlohmann::json> Traced(const std::string& name) const {
        std::vector<nlohmann::json> found;
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);) {
            const auto json = nlohmann::json::parse(line, nullptr, false);
            if (json.is_object() && json.value("kind", "") == "event" && json.value("name", "") == name)
                found.push_back(json);
        }
        return found;
    }

    test::RunResult Play(int stages) const {
        return RunGame("--headless --bot --bot-shops --seed 1 --until stages:" + std::to_string(stages) +
                       " --prefs " + Store() + " --trace " + (dir / "trace.jsonl").string());
    }

    fs::path dir;
};

// With 2000 gold the bot buys the first three skins (250, 500 and 750), taps the first one's tile to
// wear it again, closes the shop and starts: the next stage's crowd wears it, and all of it survives a
// restart.
TEST_F(ShopRun, TheBotBuysAndSelectsByTappingAndTheNextStagesCrowdWearsTheSkin) {
    ASSERT_EQ(RunGame("prefs set Gold_Amount 2000 --prefs " + Store()).code, 0);
    // The shop opens with its milestone on the feature track.
    ASSERT_EQ(RunGame("prefs set CurrentStage " + std::to_string(content::kShopOpensAtStage) + " --prefs " +
                      Store())
                  .code,
              0);
    const test::RunResult run = Play(2);
    ASSERT_EQ(run.code, 0) << run.out;
    // Bought on the first stage's menu: the character standing there wears each skin in the frame it is
    // bought, and the next stage's crowd wears the one picked last.
    const auto wornFirst = Events("OnSkinWorn");
    ASSERT_GE(wornFirst.size(), 2u);
    EXPECT_EQ(wornFirst.front()[0], "");
    EXPECT_EQ(wornFirst.back()[0], "skin-ember");
    EXPECT_GT(wornFirst.back()[1].get<int>(), 0);
    const auto bought = Traced("OnItemUnlocked");
    const auto wornLines = Traced("OnSkinWorn");
    ASSERT_FALSE(bought.empty());
    const auto wornAtPurchase =
        std::find_if(wornLines.begin(), wornLines.end(),
                     [&](const nlohmann::json& w) { return w["args"][0] == bought[0]["args"][0]; });
    ASSERT_NE(wornAtPurchase, wornLines.end()) << "the first skin bought is worn";
    EXPECT_EQ((*wornAtPurchase)["frame"], bought[0]["frame"]) << "in the frame it is bought";
    EXPECT_GT((*wornAtPurchase)["args"][1].get<int>(), 0) << "by the crowd, the menu's character with it";

    const auto unlocked = Events("OnItemUnlocked");
    ASSERT_EQ(unlocked.size(), 3u) << run.out;
    EXPECT_EQ(unlocked[0][0], "skin-ember");
    EXPECT_EQ(unlocked[1][0], "skin-mint");
    EXPECT_EQ(unlocked[2][0], "skin-royal");
    const auto selected = Events("OnItemSelected");
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.back()[0], "skin-ember");
    const auto balance = Events("OnGoldAmountChanged");
    ASSERT_GE(balance.size(), 3u);
    EXPECT_EQ(balance[0][0], 1750);
    EXPECT_EQ(balance[1][0], 1250);
    EXPECT_EQ(balance[2][0], 500);

    EXPECT_EQ(RunGame("prefs get UnlockedItems --prefs " + Store()).out,
              "\";skin-ember;skin-mint;skin-royal;\"\n");
    EXPECT_EQ(RunGame("prefs get None_Selected --prefs " + Store()).out, "\"skin-ember\"\n");

    // The next start restores the selection and dresses the whole crowd in it from the first spawn.
    const test::RunResult again = Play(1);
    ASSERT_EQ(again.code, 0) << again.out;
    const auto worn = Events("OnSkinWorn");
    ASSERT_FALSE(worn.empty());
    EXPECT_EQ(worn.front()[0], "skin-ember");
    EXPECT_GT(worn.front()[1].get<int>(), 0);
    EXPECT_TRUE(Events("OnItemUnlocked").empty());
}

}  // namespace
