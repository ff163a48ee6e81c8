/*
 * Checks how the sound record in a content directory is turned into registered clips and mixer
 * settings. Each test writes its own record into a temporary directory and hands that directory to
 * SoundAssets. Bad records must make Register return false with one useful error, while a good one
 * is read back through the asset registry and MixerSettings.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/audio/SoundAssets.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/Assets.h"

namespace {

namespace fs = std::filesystem;

class SoundAssetsTest : public testing::Test {
protected:
    // The member dir is initialised before this body runs. An ofstream creates no directories, so
    // the folder is made here, ahead of the first Write.
    SoundAssetsTest() { fs::create_directories(dir / "audio"); }
    ~SoundAssetsTest() override { fs::remove_all(dir); }

    // The stream is a temporary, so the record is complete on disk when the method returns.
    void Write(const std::string& json) { std::ofstream(dir / content::SoundAssets::kFile) << json; }

    const fs::path dir =
        fs::temp_directory_path() / ("crowdlight-sound-assets-" + std::to_string(::getpid()));
    engine::Assets assets;
};

struct BadSound {
    const char* name;
    const char* json;
    const char* says;
};

class BadSoundRecord : public SoundAssetsTest, public testing::WithParamInterface<BadSound> {};

TEST_P(BadSoundRecord, StopsStartUpWithOneErrorNamingTheFileAndTheField) {
    Write(GetParam().json);
    engine::LogCapture logs;
    EXPECT_FALSE(content::SoundAssets::Register(assets, dir.string()));
    // One error in total and one match for each text below mean that a single message carries both
    // the field and the file name.
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, GetParam().says), 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "sound.json"), 1);
}

// The truncated record has no field to blame, so only the file name is expected. In the others the
// path leads to the entry, as with "clips[0].file" for a .txt file, which is no clip.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSoundRecord,
    testing::Values(BadSound{"NotJson", "{\"clips\": [", "sound.json"},
                    BadSound{"WrongType", "{\"clips\": 3}", "clips"},
                    BadSound{"NotAClip", "{\"clips\": [{\"id\": \"a\", \"file\": \"a.txt\"}]}",
                             "clips[0].file"},
                    BadSound{"NoId", "{\"clips\": [{\"id\": \"\", \"file\": \"a.wav\"}]}", "clips[0].id"}),
    [](const testing::TestParamInfo<BadSound>& info) { return info.param.name; });

TEST_F(SoundAssetsTest, ClipsAreRegisteredByKindAndARelativeSoundfontLivesUnderTheContent) {
    // None of the files named here is created, so Register has to succeed on the record alone,
    // with the kind following from .mid or .wav.
    Write(R"({"soundFont": "fonts/gm.sf2", "clips": [{"id": "menu", "file": "music/menu.mid"},
             {"id": "tap", "file": "sounds/tap.wav"}]})");
    ASSERT_TRUE(content::SoundAssets::Register(assets, dir.string()));
    ASSERT_TRUE(assets.Has<engine::AudioClip>("menu"));
    EXPECT_TRUE(assets.Find<engine::AudioClip>("menu")->IsMusic());
    EXPECT_FALSE(assets.Find<engine::AudioClip>("tap")->IsMusic());
    // The relative path is joined to the content directory itself and not to its audio folder.
    EXPECT_EQ(fs::path(content::SoundAssets::MixerSettings(dir.string()).soundFont), dir / "fonts/gm.sf2");
}

}  // namespace
