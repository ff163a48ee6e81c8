/*
 * Exports an edited config record from the inspector to JSON, reads it back with the content
 * reader and checks where an export may be written. The fixture loads the movement record from the
 * real content on top of the shared inspector scene; a test then picks the store, builds the rows,
 * edits and exports. The target folder follows from the store's path, so a store on disk gives a
 * file beside it and a store in memory gives none. The last test calls the target rule directly,
 * without a scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/prefs/OpenPrefs.h"
#include "game/devtools/ScriptableInspectorExport.h"
#include "game/frame/ContentAssets.h"
#include "tests/game/devtools/InspectorScene.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

/// A folder of its own under the system's temporary folder, gone with the test.
class TempFolder {
public:
    TempFolder() { _path = _temp.Path(); }
    const fs::path& Path() const { return _path; }

private:
    // Owns the folder on disk, so the path copied from it is useful only while this object lives.
    test::TempDir _temp;
    fs::path _path;
};

class ScriptableInspectorExportTest : public test::InspectorScene {
protected:
    void SetUp() override {
        ASSERT_TRUE(content::RegisterAll(engine, CROWDLIGHT_CONTENT_DIR));
        InspectorScene::SetUp();
        // Loaded as the game loads it, so an edit's asset ids are checked against the content's.
        const engine::DataResult loaded = movementInstaller->Load(
            std::string(CROWDLIGHT_CONTENT_DIR) + "/run/movement.json", game::ContentAssets(engine));
        ASSERT_TRUE(loaded.ok) << loaded.error;
    }

    TempFolder folder;
};

TEST_F(ScriptableInspectorExportTest, AnExportedRecordReadsBackThroughTheContentReaderToTheEditedValues) {
    const fs::path store = folder.Path() / "prefs.sqlite3";
    // The store decides where the export goes: prefs.sqlite3 in this folder leads to
    // MovementConfig.json in the same folder.
    engine.SetPrefs(engine::OpenPrefs(store));
    Build({"MovementConfig"});
    OpenAndDraw();
    Row("forwardSpeed").field->SetText("7.25");
    // The parts are in x, y, z order, so index 2 is z. The read-back below expects (0, -0.17,
    // 120), with x and y as loaded.
    Row("levelEndPosition").PartInputs()[2]->SetText("120");
    Row("prefab").field->SetText("NoSuchTemplate");  // refused: the content reader would refuse it too

    auto* editor = root->GetComponent<game::ScriptableInspectorWindow>();
    ASSERT_TRUE(editor->Export("MovementConfig")) << editor->ExportStatus();
    const fs::path written = folder.Path() / "MovementConfig.json";
    ASSERT_TRUE(fs::is_regular_file(written));
    EXPECT_NE(editor->ExportStatus().find(written.generic_string()), std::string::npos);

    // A new installer with a record of its own, so the values checked below can only come from the
    // file and not from the record edited in the scene.
    auto reader = test::TableInstaller<game::MovementConfig>("MovementInstaller");
    const engine::DataResult read = reader->Load(written, game::ContentAssets(engine));
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_TRUE(read.warning.empty()) << read.warning;
    EXPECT_FLOAT_EQ(reader->config.forwardSpeed, 7.25f);
    EXPECT_EQ(reader->config.levelEndPosition, engine::Vec3(0.0f, -0.17f, 120.0f));
    // The refused template name left the loaded value in place, and that value is what was
    // exported.
    EXPECT_EQ(reader->config.prefab, "Mover");
    // A field nobody edited must survive the round trip too, so it is compared with the live
    // record.
    EXPECT_FLOAT_EQ(reader->config.minX, Movement().minX);
}

TEST_F(ScriptableInspectorExportTest, ASecondExportReplacesTheFirstWhole) {
    const fs::path store = folder.Path() / "prefs.sqlite3";
    engine.SetPrefs(engine::OpenPrefs(store));
    Build({"MovementConfig"});
    auto* editor = root->GetComponent<game::ScriptableInspectorWindow>();
    // Set on the record itself and not through a row: the export takes the values the record holds
    // at the moment of the call.
    Movement().duration = 1.5f;
    ASSERT_TRUE(editor->Export("MovementConfig"));
    Movement().duration = 2.5f;
    ASSERT_TRUE(editor->Export("MovementConfig"));
    game::MovementConfig back;
    // Leftovers of the first export would show up either as a file that does not parse or as a
    // duration of 1.5.
    ASSERT_TRUE(engine::ReadRecordFile(folder.Path() / "MovementConfig.json", back).ok);
    EXPECT_FLOAT_EQ(back.duration, 2.5f);
}

TEST_F(ScriptableInspectorExportTest, AStoreInMemoryHasNoFolderToExportTo) {
    // This test sets no store on disk, so the scene's own prefs are in use and the status has to
    // say why there is no folder.
    Build({"MovementConfig"});
    auto* editor = root->GetComponent<game::ScriptableInspectorWindow>();
    EXPECT_FALSE(editor->Export("MovementConfig"));
    EXPECT_NE(editor->ExportStatus().find("memory"), std::string::npos) << editor->ExportStatus();
    EXPECT_FALSE(editor->Export("NoSuchConfig"));
}

// One export that must be refused. The store path is joined to the content folder or to the test's
// folder, depending on storeInContent, and problem is a piece of the expected message.
struct Refusal {
    const char* what;
    std::string record;
    fs::path store;  // under the test's folder; empty for none
    bool storeInContent;
    const char* problem;
};

TEST(ScriptableInspectorExportTargetTest, ExportsAreNamedOnlyFromAPlainTypeNameAndNeverLandInContent) {
    TempFolder folder;
    const fs::path content = folder.Path() / "content";
    fs::create_directories(content / "run");
    const std::vector<Refusal> refusals = {
        {"a name with a path in it", "../MovementConfig", "prefs.sqlite3", false, "plain type name"},
        {"a name with a separator", "run/MovementConfig", "prefs.sqlite3", false, "plain type name"},
        {"an empty name", "", "prefs.sqlite3", false, "plain type name"},
        {"no store file", "MovementConfig", "", false, "memory"},
        {"a store inside content", "MovementConfig", "prefs.sqlite3", true, "inside content"},
        {"a store under content's folder", "MovementConfig", "run/prefs.sqlite3", true, "inside content"},
        {"a store reached through content/..", "MovementConfig", "../content/prefs.sqlite3", true,
         "inside content"},
    };
    for (const Refusal& r : refusals) {
        // The last row joins to content/../content/prefs.sqlite3, which is a file directly in
        // content, so the rule has to look past how the path is spelled.
        const fs::path base = r.storeInContent ? content : folder.Path();
        // Joining an empty path to the base would give the base folder itself, so the row without
        // a store passes a truly empty path.
        const fs::path store = r.store.empty() ? fs::path() : base / r.store;
        std::string problem;
        // An empty result means refused, with the reason written to problem.
        EXPECT_TRUE(game::ScriptableInspectorExport::Target(r.record, store, content, problem).empty())
            << r.what;
        EXPECT_NE(problem.find(r.problem), std::string::npos) << r.what << ": " << problem;
    }
    std::string problem;
    // The accepted counterpart: the store lies beside the content folder and not in it, so the
    // file is named after the record and put in the store's folder.
    EXPECT_EQ(game::ScriptableInspectorExport::Target("MovementConfig", folder.Path() / "prefs.sqlite3",
                                                      content, problem),
              folder.Path() / "MovementConfig.json");
}

}  // namespace
