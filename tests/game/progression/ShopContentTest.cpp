/*
 * Checks the shop data shipped with the game rather than any service: gold rewards, the catalogue
 * and the skins are read from their JSON files and compared with each other. An edit to one of
 * them that leaves an item without a skin or picture, or prices the first skin too high, fails
 * here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/data/RecordJson.h"
#include "game/gold/GoldConfig.h"
#include "game/progression/CrowdSkinConfig.h"
#include "game/progression/UnlockablesConfig.h"
#include "game/progression/UnlockablesInstaller.h"

namespace {

const std::filesystem::path kContent = CROWDLIGHT_CONTENT_DIR;

class ShopContent : public testing::Test {
protected:
    // A fatal failure in SetUp() keeps the test body from running, so the tests never see
    // half-read records.
    void SetUp() override {
        ASSERT_TRUE(engine::ReadRecordFile(kContent / "gold/gold.json", gold).ok);
        ASSERT_TRUE(engine::ReadRecordFile(kContent / "progression/unlockables.json", catalogue).ok);
        ASSERT_TRUE(engine::ReadRecordFile(kContent / "progression/skins.json", skins).ok);
        catalogue.Init();
    }

    game::GoldConfig gold;
    game::UnlockablesConfig catalogue;
    game::CrowdSkinsConfig skins;
};

TEST_F(ShopContent, EveryItemIsASkinWithItsOwnPictureAndTheListsAgree) {
    EXPECT_GE(catalogue.unlockables.size(), 8u);
    EXPECT_EQ(game::UnlockablesInstaller::Disagreements(catalogue), "");
    std::set<std::string> skinned;
    for (const game::CrowdSkinConfig& skin : skins.skins) {
        skinned.insert(skin.itemId);
        EXPECT_NE(skin.hat, game::CrowdHat::None) << skin.itemId;
    }
    std::set<std::string> pictures;
    for (const game::UnlockableConfig& item : catalogue.unlockables) {
        EXPECT_TRUE(skinned.count(item.id)) << item.id << " has no skin";
        EXPECT_TRUE(std::filesystem::exists(kContent / "icons" / (item.storeImage + ".svg")))
            << item.storeImage;
        // insert() reports false in second when the picture is already in the set, which catches
        // two items sharing one.
        EXPECT_TRUE(pictures.insert(item.storeImage).second) << item.storeImage << " is shared";
    }
}

// A new player sees the first skin within a few won stages, and the next ones a little further off each.
TEST_F(ShopContent, TheFirstSkinIsWithinAFewWonStages) {
    // The first price is the base less one increase: a base of 500 and an increase of 250 would
    // give 250. An increase as large as the base would make the first skin free, hence the check
    // above zero.
    const int first = catalogue.unlockablePriceBase - catalogue.unlockablePriceIncrease;
    EXPECT_GT(first, 0);
    // Starting gold counts towards the price, and three won stages at most have to cover the rest.
    EXPECT_LE(first - gold.startingGold, 3 * gold.stageSuccessGold);
    EXPECT_GT(catalogue.unlockablePriceIncrease, 0);
    EXPECT_GT(gold.stageSuccessGold, gold.stageFailureGold);
}

}  // namespace
