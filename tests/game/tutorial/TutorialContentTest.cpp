/*
 * Checks the shipped tutorial and feature records against the other content they depend on, and
 * then checks that broken records stop start-up. The first two tests load the real records and
 * look for every picture they name and for a translation of every text in each language. The
 * parameterised suite copies the whole content directory, spoils one value in the copy, and
 * expects Prepare to fail with a single error that points at it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/JsonFile.h"
#include "engine/data/RecordJson.h"
#include "game/features/FeaturesUnlockConfig.h"
#include "game/frame/Game.h"
#include "game/frame/InstallerRegistry.h"
#include "game/translation/TranslationInstaller.h"
#include "game/tutorial/TutorialConfig.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const fs::path kContent = CROWDLIGHT_CONTENT_DIR;

// A read failure is recorded with EXPECT because ASSERT cannot be used in a function that returns
// a value. The caller then gets whatever the record holds, which is why the tests also check that
// the lists they loop over are not empty.
template <typename T>
T Load(const std::string& file) {
    T record;
    const engine::DataResult read = engine::ReadRecordFile(kContent / file, record);
    EXPECT_TRUE(read.ok) << read.error;
    return record;
}

// The pictures the interface-look work draws; every other one the records name is ours to author.
const std::set<std::string> kGeneralIcons = {"coin", "cog", "hand", "play", "skull", "crown"};

// An empty id means that no picture is named, so it passes, as do the general icons. Any other id
// must have an SVG file of that name in the icons directory.
void ExpectPicture(const std::string& id, const std::string& where) {
    if (id.empty() || kGeneralIcons.count(id) != 0)
        return;
    EXPECT_TRUE(fs::exists(kContent / "icons" / (id + ".svg"))) << where << " names the picture " << id;
}

TEST(TutorialContent, EveryStepAndFeatureNamesAPictureThatIsThere) {
    const auto tutorial = Load<game::TutorialConfig>("tutorial/tutorial.json");
    ASSERT_FALSE(tutorial.states.empty());
    EXPECT_EQ(tutorial.states.front().stageId, 0) << "a first-time player is taught on the first stage";
    for (const auto& step : tutorial.states) {
        EXPECT_TRUE(step.showWindow || step.showPopUp) << step.id;
        if (step.showWindow)
            ExpectPicture(step.windowImage, step.id);
    }
    const auto features = Load<game::FeaturesUnlockConfig>("features/features.json");
    ASSERT_FALSE(features.progressBarFeatures.empty());
    // Pointers to the two lists let one loop cover both without copying them.
    for (const auto* list : {&features.unlockableFeatures, &features.progressBarFeatures})
        for (const auto& feature : *list)
            ExpectPicture(feature.featureSprite, feature.featureName);
    // These ids are written out here because they are checked on behalf of the layout, not read
    // from either record.
    for (const char* id : {"tutorial-steer", "tutorial-popup", "feature-mark-pending", "feature-mark-done",
                           "feature-mark-current", "feature-mark-reward"})
        ExpectPicture(id, "the layout");
}

TEST(TutorialContent, EveryTextOfAStepIsACodeTheTableTranslatesIntoEveryLanguage) {
    // Goes through the registry, so the table is loaded from content by the real installer. The
    // cast below relies on this type name yielding a TranslationInstaller.
    const nlohmann::json entry = {{"type", "TranslationInstaller"},
                                  {"config", "translation/translation.json"}};
    std::string error;
    auto installer =
        game::InstallerRegistry::Game().Make("TranslationInstaller", entry, kContent.string(), {}, error);
    ASSERT_NE(installer, nullptr) << error;
    auto& table = static_cast<game::TranslationInstaller&>(*installer).config;
    const auto tutorial = Load<game::TutorialConfig>("tutorial/tutorial.json");
    // Counts the texts that were checked; without it, records with only empty texts would pass
    // with nothing looked up.
    int texts = 0;
    for (const auto& step : tutorial.states)
        for (const std::string* text : {&step.windowTitle, &step.windowBody, &step.popUpText}) {
            if (text->empty())
                continue;
            ++texts;
            for (const auto& language : table.GetSupportedLanguages()) {
                const auto& translated = table.GetLanguageData(language);
                const auto found = translated.find(*text);
                EXPECT_TRUE(found != translated.end() && !found->second.empty())
                    << step.id << ": \"" << *text << "\" has no " << language << " text";
            }
        }
    EXPECT_GT(texts, 0) << "the shipped steps show texts";
}

// One spoiled value. `pointer` is the JSON pointer used to write it, such as
// "/states/0/startDelay", and `field` is the same place as the error message spells it,
// "states[0].startDelay". The two can differ when a whole list is blamed for one entry's value.
struct BadRecord {
    const char* name;
    const char* file;
    const char* pointer;
    Json value;
    const char* field;
    const char* problem;
};

class BadTutorialRecords : public testing::TestWithParam<BadRecord> {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("crowdlight-tutorial-content-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(dir);
        // The test overwrites a record, so it works on a copy and the shipped content stays as it
        // is. A full copy also leaves the spoiled value as the only difference from content that
        // loads.
        fs::copy(kContent, dir, fs::copy_options::recursive);
        content::RegisterAll(engine);
    }
    void TearDown() override { fs::remove_all(dir); }

    engine::Engine engine;
    fs::path dir;
};

TEST_P(BadTutorialRecords, StopStartUpWithOneLineNamingTheFileTheFieldAndTheProblem) {
    const BadRecord& c = GetParam();
    Json json;
    ASSERT_TRUE(engine::ReadJsonFile(dir / c.file, json).ok);
    json[Json::json_pointer(c.pointer)] = c.value;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before Prepare reads it.
    std::ofstream(dir / c.file) << json.dump(2);
    engine::LogCapture log;
    game::Game game(engine, dir.generic_string());
    EXPECT_FALSE(game.Prepare());
    // Exactly one error: a single bad value must not set off a series of follow-up messages.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    const std::string expected = (dir / c.file).generic_string() + ": field \"" + c.field + "\"";
    EXPECT_TRUE(log.Contains(expected)) << "expected: " << expected;
    EXPECT_TRUE(log.Contains(c.problem)) << "expected: " << c.problem;
}

// Some cases lean on the shipped values. PauseWithNothingToTap needs step 1 to have no window, so
// that turning off its pop-up leaves nothing to show. MilestonesOutOfOrder needs some later
// milestone not to lie above level 9.
INSTANTIATE_TEST_SUITE_P(
    Table, BadTutorialRecords,
    testing::Values(
        BadRecord{"PauseWithNothingToTap", "tutorial/tutorial.json", "/states/1/showPopUp", false, "states",
                  "every step must show a window or a pop-up"},
        BadRecord{"NegativeDelay", "tutorial/tutorial.json", "/states/0/startDelay", -1.0,
                  "states[0].startDelay", "-1 must be at least 0"},
        BadRecord{"StageAsText", "tutorial/tutorial.json", "/states/0/stageId", "first", "states[0].stageId",
                  ""},
        BadRecord{"HandOfNoSize", "tutorial/hand.json", "/scale", 0.0, "scale", "0 must be more than 0"},
        BadRecord{"MilestonesOutOfOrder", "features/features.json", "/progressBarFeatures/0/showOnLevel", 9,
                  "progressBarFeatures", "must list the milestones in ascending order of showOnLevel"},
        BadRecord{"MissingMark", "features/features.json", "/widgetPrefab", "NoSuchMark", "widgetPrefab",
                  "names a missing template \"NoSuchMark\""}),
    [](const testing::TestParamInfo<BadRecord>& info) { return info.param.name; });

}  // namespace
