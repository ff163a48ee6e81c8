/*
 * Checks that LookAssets::Register loads the authored shaders and particle looks without a
 * complaint, and that the render options made from them cover the signs the game writes. The
 * fixture then feeds Register broken looks files from a temporary folder and expects each to be
 * refused with a single error that points to the cause.
 */
#include "content/looks/LookAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Assets.h"
#include "engine/render/ParticleLook.h"
#include "engine/render/ShaderSource.h"
#include "tests/support/TempDir.h"

namespace {

using content::LookAssets;

TEST(LookAssets, TheAuthoredShadersAndSparksRegisterAndTheWindowAsksForTheGateSigns) {
    engine::LogCapture capture;
    engine::Assets assets;
    ASSERT_TRUE(LookAssets::Register(assets, CROWDLIGHT_CONTENT_DIR));
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning) + capture.Count(engine::LogLevel::Error), 0);

    const auto ground = assets.Find<engine::ShaderSource>("ground");
    ASSERT_NE(ground, nullptr);
    for (const char* property : {"_Fade", "_Blink", "_StartPosition", "_EndPosition"})
        EXPECT_NE(ground->fragment.find(property), std::string::npos) << property;
    EXPECT_NE(ground->vertex.find("aModel0"), std::string::npos);

    const auto sparks = assets.Find<engine::ParticleLook>(LookAssets::kSparks);
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(sparks->count, 12);
    EXPECT_EQ(sparks->speeds.size(), 3u);

    const engine::GlRenderOptions options = LookAssets::RenderOptions(assets);
    EXPECT_EQ(options.assets, &assets);
    // Ranges are half-open: one with first 32 and count 95 holds 32 to 126, not 127.
    auto holds = [&](char32_t cp) {
        for (const engine::GlyphRange& r : options.glyphRanges)
            if (cp >= r.first && cp < r.first + static_cast<char32_t>(r.count))
                return true;
        return false;
    };
    for (char32_t cp : {U'÷', U'×', U'−', U'Ж', U'€'})
        EXPECT_TRUE(holds(cp)) << static_cast<unsigned>(cp);
}

/// A content folder of its own per case, removed afterwards.
class BrokenLooks : public testing::Test {
protected:
    void SetUp() override {
        dir = temp.Path();
        std::filesystem::create_directories(dir / "presentation");
        // A source that does exist, so the missing fragment and the missing id are each the only
        // mistake in their case.
        std::ofstream(dir / "ground.vert") << "void main() {}\n";
    }

    test::TempDir temp;
    std::filesystem::path dir;
};

TEST_F(BrokenLooks, StopStartUpWithOneLineNamingTheFileAndTheField) {
    struct Case {
        const char* what;
        const char* json;
        const char* mentions;
    };
    const Case cases[] = {
        {"not JSON", "{\"shaders\": [", "looks.json"},
        {"a field of the wrong type", R"({"particles": [{"id": "sparks", "look": {"count": "many"}}]})",
         "count"},
        {"a missing source file",
         R"({"shaders": [{"id": "ground", "vertex": "ground.vert", "fragment": "nowhere.frag"}]})",
         "shaders[0].fragment"},
        {"a shader without an id", R"({"shaders": [{"vertex": "ground.vert", "fragment": "ground.vert"}]})",
         "without an id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The unnamed stream closes at the end of the statement, so the text is on disk before
        // Register reads it; opening it again also empties the file from the case before.
        std::ofstream(dir / LookAssets::kFile) << c.json;
        engine::LogCapture capture;
        engine::Assets assets;
        EXPECT_FALSE(LookAssets::Register(assets, dir.string()));
        // Both counts must be 1: one error in total, and that same error holds the expected words.
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
        EXPECT_EQ(capture.Count(engine::LogLevel::Error, c.mentions), 1);
    }
}

}  // namespace
