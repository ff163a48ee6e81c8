// The page's synthesiser, which plays each theme from the OGG rendered beside its MIDI file when the
// page was built. Built and run with the browser's suites only: natively MidiSynth is FluidSynth's.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/MidiSynth.h"
#include "engine/core/Log.h"

namespace {

using engine::LogLevel;
using engine::MidiSynth;

const std::string kMenuTheme = std::string(CROWDLIGHT_CONTENT_DIR) + "/music/theme-main-menu.mid";
constexpr int kFrequency = 44100;
// A tenth of a second of stereo frames.
constexpr int kFrames = kFrequency / 10;

// The renderings are decoded into the mixer's format, so the mixer is open as the game has it.
class MidiSynthWebTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, 2, 1024, nullptr, 0), 0) << Mix_GetError();
        synth = MidiSynth::Create("", kFrequency);
        ASSERT_NE(synth, nullptr) << "the page's synthesiser needs no soundfont";
    }
    void TearDown() override {
        synth.reset();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // The loudest sample of the next `frames` frames.
    int Loudest(int frames = kFrames) {
        std::vector<std::int16_t> samples(static_cast<std::size_t>(frames) * 2, 1234);
        synth->Fill(samples.data(), frames);
        int loudest = 0;
        for (const std::int16_t s : samples)
            loudest = std::max(loudest, std::abs(static_cast<int>(s)));
        return loudest;
    }

    std::unique_ptr<MidiSynth> synth;
};

TEST_F(MidiSynthWebTest, AThemeSoundsFromItsRenderingAtItsVolumeAndStopsSilent) {
    engine::LogCapture log;
    ASSERT_TRUE(synth->Play(kMenuTheme, nullptr, true, 1.0f));
    EXPECT_TRUE(synth->IsPlaying());
    // The theme's first bars, at full volume and at a quarter of it.
    int full = 0;
    for (int i = 0; i < 20 && full == 0; ++i)
        full = Loudest();
    EXPECT_GT(full, 1000) << "the rendering is heard";
    EXPECT_EQ(log.Count(LogLevel::Info, "theme-main-menu.mid' sounds"), 1);
    synth->SetVolume(0.0f);
    EXPECT_EQ(Loudest(), 0) << "at volume zero every sample is silence";
    EXPECT_TRUE(synth->IsPlaying()) << "a silenced theme plays on";
    synth->Stop();
    EXPECT_FALSE(synth->IsPlaying());
    EXPECT_EQ(Loudest(), 0) << "a stopped theme fills silence";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(MidiSynthWebTest, ALoopingThemeStartsAgainAndAOnceThemeEndsAfterItsLength) {
    // Far longer than a theme (fifteen to thirty seconds), filled in one go.
    constexpr int kMinute = kFrequency * 60;
    ASSERT_TRUE(synth->Play(kMenuTheme, nullptr, false, 1.0f));
    Loudest(kMinute);
    EXPECT_FALSE(synth->IsPlaying()) << "a theme that does not loop has ended";
    EXPECT_EQ(Loudest(), 0);
    ASSERT_TRUE(synth->Play(kMenuTheme, nullptr, true, 1.0f));
    Loudest(kMinute);
    EXPECT_TRUE(synth->IsPlaying()) << "a looping theme starts again";
    EXPECT_GT(Loudest(kFrequency * 2), 0);
}

TEST_F(MidiSynthWebTest, AThemeWithoutARenderingStaysSilentAndSaysWhichFileIsMissingOnce) {
    engine::LogCapture log;
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::string unrendered = (folder / "crowdlight-unrendered-theme.mid").string();
    EXPECT_FALSE(synth->Play(unrendered, nullptr, true, 1.0f));
    EXPECT_FALSE(synth->Play(unrendered, nullptr, true, 1.0f));
    EXPECT_FALSE(synth->IsPlaying());
    EXPECT_EQ(Loudest(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning, (folder / "crowdlight-unrendered-theme.ogg").string()), 1);
    // A theme that has its rendering still plays after one that has none.
    EXPECT_TRUE(synth->Play(kMenuTheme, nullptr, true, 1.0f));
}

}  // namespace
