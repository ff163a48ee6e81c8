/*
 * Plays the game's own clips and records through the real SDL mixer instead of the silent backend.
 * A test loads the content, opens the mixer and then composes the services, in that order, because
 * composition already starts the menu theme. One group records the mixed output to disk and
 * measures its loudness. The others withhold a clip file or the soundfont and check that one
 * warning is logged and the remaining sounds still play.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/audio/SoundAssets.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/data/RecordJson.h"
#include "game/audio/AudioPrefsStrings.h"
#include "tests/engine/audio/DiskAudio.h"
#include "tests/game/audio/AudioFixture.h"

namespace {

using engine::LogLevel;
using test::DiskAudio;

const std::string kContent = CROWDLIGHT_CONTENT_DIR;

// The game's services with the game's own clips and records on the real mixer; `SetUp` of the base
// registers stand-in clips, which the content's clips join under their own ids.
class SoundDeviceTest : public test::AudioFixture {
protected:
    // Replaces the clip ids the base fixture put into the music and sfx records, so a test that
    // wants a different id has to set it after this call.
    void UseContent() {
        ASSERT_TRUE(content::SoundAssets::Register(engine.GetAssets(), kContent));
        ASSERT_TRUE(engine::ReadRecordFile(kContent + "/audio/music.json", music).ok);
        ASSERT_TRUE(engine::ReadRecordFile(kContent + "/audio/sfx.json", sfx).ok);
    }
    void OpenMixer(engine::SdlMixerSettings settings) {
        // Overrides the buffer size of whatever settings were passed in.
        settings.bufferFrames = 512;
        auto backend = std::make_unique<engine::SdlMixerAudioBackend>(std::move(settings));
        // The engine takes ownership of the backend, so this plain pointer is good only while that
        // backend stays installed.
        mixer = backend.get();
        engine.GetAudio().SetBackend(std::move(backend));
    }
    /// Closes the device, so every sample it mixed is in the file.
    std::vector<float> Heard(DiskAudio& disk) {
        engine.GetAudio().SetBackend(nullptr);
        // The backend has just been given up, and a pointer left here would dangle.
        mixer = nullptr;
        return disk.Samples();
    }

    engine::SdlMixerAudioBackend* mixer = nullptr;
};

class StartUpTheme : public SoundDeviceTest, public testing::WithParamInterface<bool> {};

TEST_P(StartUpTheme, TheMenuThemeIsHeardAtStartUpAndIsSilentWhenMusicIsStoredOff) {
    const bool musicOn = GetParam();
    // Created ahead of OpenMixer, so it is in place when the device is opened.
    DiskAudio disk;
    UseContent();
    if (!musicOn)
        prefs->SetInt(game::AudioPrefsStrings::MUSIC_ENABLED, 0);
    OpenMixer(content::SoundAssets::MixerSettings(kContent));
    ASSERT_TRUE(mixer->HasMusic()) << "the authored soundfont renders the themes";
    Compose();
    DiskAudio::Listen(1.0);
    const std::vector<float> samples = Heard(disk);
    // Guards the silent case: an empty recording would have a peak of zero and pass without
    // proving anything.
    ASSERT_GT(samples.size(), 4000u) << "the disk driver wrote what it mixed";
    if (musicOn) {
        // The average level is checked as well as the peak, since a single click could reach the
        // peak without a theme being played.
        EXPECT_GT(DiskAudio::Rms(samples), 0.01f);
        EXPECT_GT(DiskAudio::Peak(samples), 0.05f);
    } else {
        // The mixer's conversion leaves at most the lowest bit.
        EXPECT_LT(DiskAudio::Peak(samples), 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Switch, StartUpTheme, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "MusicOn" : "MusicStoredOff";
                         });

TEST_F(SoundDeviceTest, AMissingClipFileIsWarnedAboutOnceAndOnlyThatEffectIsSilent) {
    const auto missing = std::filesystem::temp_directory_path() /
                         ("crowdlight-missing-" + std::to_string(::getpid()) + ".wav");
    // The clip is registered like any other and only its file is absent, so the failure appears
    // when the mixer needs the sound and not when the id is looked up.
    engine.GetAssets().Register(
        "gone", std::make_shared<engine::AudioClip>("gone", missing, engine::AudioClipKind::Effect));
    UseContent();
    sfx.tapNegative = "gone";
    // Capturing starts before the mixer opens, so the warning is counted whether it comes on
    // opening, at composition or on the first tap.
    engine::LogCapture logs;
    OpenMixer(content::SoundAssets::MixerSettings(kContent));
    Compose();
    for (int i = 0; i < 3; ++i)
        sfxService->PlayUiTapNegative();
    EXPECT_EQ(logs.Count(LogLevel::Warning, missing.string()), 1);
    // The total equals the count for the missing file, so three taps gave one warning and nothing
    // else was complained about.
    EXPECT_EQ(logs.Count(LogLevel::Warning), 1);
    EXPECT_FALSE(sfxService->Source()->IsPlaying());
    sfxService->PlayUiTapPositive();
    EXPECT_TRUE(sfxService->Source()->IsPlaying());
}

TEST_F(SoundDeviceTest, AMissingSoundfontLeavesTheMusicSilentWithOneWarningAndEffectsStillPlay) {
    UseContent();
    engine::SdlMixerSettings settings;
    settings.soundFont = "/nonexistent/crowdlight.sf2";
    engine::LogCapture logs;
    OpenMixer(settings);
    Compose();
    // Starting and finishing the stage changes the theme twice after the one begun at composition.
    // Each change could repeat the warning, yet a single one is expected.
    stages.StartCurrentStage();
    stages.Finish(true);
    EXPECT_FALSE(mixer->HasMusic());
    EXPECT_EQ(logs.Count(LogLevel::Warning, "crowdlight.sf2"), 1);
    EXPECT_EQ(logs.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(sfxService->Source()->IsPlaying()) << "the win effect plays without the soundfont";
}

}  // namespace
