/*
 * Plays effects and music through the real SDL_mixer backend and judges the result by the samples
 * that SDL's disk driver wrote. A test opens the backend inside an Audio, plays through an
 * AudioSource in a scene, waits in real time, then destroys the Audio and measures the file. The
 * order matters: the driver variables must be set before the backend opens, and the file is
 * complete only once the backend is gone. Failures are judged by the captured log, where each
 * problem may warn only once.
 */
#include "engine/audio/SdlMixerAudioBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "DiskAudio.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::LogLevel;
using engine::SdlMixerAudioBackend;
using engine::SdlMixerSettings;
using test::DiskAudio;

const std::filesystem::path kContent = CROWDLIGHT_CONTENT_DIR;
// Long enough for the disk driver, which keeps real time, to write a few buffers after a start.
constexpr double kListen = 0.4;

SdlMixerSettings WithSoundFont(std::string font = SdlMixerSettings::kDebianSoundFont) {
    SdlMixerSettings settings;
    settings.soundFont = std::move(font);
    settings.bufferFrames = 512;
    return settings;
}

// Plays through the real mixer into a file; `Heard` closes the device and reads what it wrote.
class SdlMixerAudioBackendTest : public ::testing::Test {
protected:
    // `dir` and `sine` are members with initializers, so both are set before this body runs. The
    // sine lasts 0.25 seconds, less than kListen, so a single play can end within one listening
    // period.
    SdlMixerAudioBackendTest() {
        std::filesystem::create_directories(dir);
        test::WriteSineWav(sine, 0.5f, 0.25f);
    }
    ~SdlMixerAudioBackendTest() override { std::filesystem::remove_all(dir); }

    // The new backend is built before the old Audio is replaced, and only one mixer can be open at
    // a time. A test that opens again must therefore reset `audio` first. Audio takes ownership,
    // and `backend` is only a view into it.
    void Open(SdlMixerSettings settings = WithSoundFont()) {
        auto made = std::make_unique<SdlMixerAudioBackend>(std::move(settings));
        backend = made.get();
        audio = std::make_unique<engine::Audio>(std::move(made));
    }

    AudioSource& MakeSource() { return scene.CreateGameObject("Source").AddComponent<AudioSource>(*audio); }

    // Afterwards `audio` is null and `backend` dangles, so a test asks about playing sources
    // before it calls this.
    std::vector<float> Heard() {
        audio.reset();
        return disk.Samples();
    }

    // Declared first, so the driver variables are set before a backend can open, and destroyed
    // last, so the device is closed before its file is removed.
    DiskAudio disk;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("crowdlight-mixer-test-" + std::to_string(::getpid()));
    const std::filesystem::path sine = dir / "sine.wav";
    std::unique_ptr<engine::Audio> audio;
    SdlMixerAudioBackend* backend = nullptr;
    // Declared after `audio`, so that at the end of a test the sources go before the Audio they
    // refer to, unless the test has already reset it.
    engine::SceneManager scenes;
    engine::Scene& scene = scenes.CreateScene("Core");
};

TEST_F(SdlMixerAudioBackendTest, AnEffectIsHeardAtTheVolumesOfItsSourceAndOfEffects) {
    struct Case {
        float sourceVolume;
        float effectsVolume;
        float expectedPeak;
    };
    // The sine peaks at 0.5; the mixer's volume steps are 1/128.
    for (const Case c : {Case{1.0f, 1.0f, 0.5f}, Case{0.5f, 1.0f, 0.25f}, Case{0.5f, 0.5f, 0.125f}}) {
        SCOPED_TRACE(testing::Message() << "source " << c.sourceVolume << ", effects " << c.effectsVolume);
        // Each case records into a file of its own, or the louder first case would set the peak
        // for the rest. When it goes out of scope, the variables point back to the fixture's file.
        DiskAudio caseDisk;
        Open();
        ASSERT_TRUE(backend->IsOpen());
        audio->SetEffectsVolume(c.effectsVolume);
        AudioSource& source = MakeSource();
        source.SetVolume(c.sourceVolume);
        source.PlayOneShot(AudioClip::FromFile(sine));
        EXPECT_TRUE(source.IsPlaying());
        DiskAudio::Listen(kListen);
        audio.reset();
        EXPECT_NEAR(DiskAudio::Peak(caseDisk.Samples()), c.expectedPeak, 0.01f);
    }
}

TEST_F(SdlMixerAudioBackendTest, AMutedSourcePlaysOnInSilence) {
    Open();
    AudioSource& source = MakeSource();
    source.SetMute(true);
    source.SetLoop(true);
    source.SetClip(AudioClip::FromFile(sine));
    source.Play();
    source.PlayOneShot(AudioClip::FromFile(sine));
    // Longer than the 0.25 seconds of the sine, so a source that still plays afterwards has looped
    // while muted.
    DiskAudio::Listen(kListen);
    EXPECT_TRUE(source.IsPlaying());

    const auto samples = Heard();
    // An empty recording also has a peak of 0, so without this check a device that never ran would
    // pass for silence.
    ASSERT_FALSE(samples.empty()) << "the device wrote nothing at all";
    EXPECT_EQ(DiskAudio::Peak(samples), 0.0f);
}

TEST_F(SdlMixerAudioBackendTest, TheMainMenuThemeIsRenderedThroughTheSoundfont) {
    ASSERT_TRUE(std::filesystem::exists(SdlMixerSettings::kDebianSoundFont))
        << "scripts/setup installs timgm6mb-soundfont";
    Open();
    ASSERT_TRUE(backend->HasMusic());
    const auto theme = AudioClip::FromFile(kContent / "music" / "theme-main-menu.mid");
    // Asserted so that a theme that cannot be loaded fails here by itself and not later as
    // unexplained silence.
    ASSERT_TRUE(audio->Preload(*theme));
    AudioSource& source = MakeSource();
    source.SetLoop(true);
    source.SetClip(theme);
    source.Play();
    DiskAudio::Listen(1.0);
    EXPECT_TRUE(source.IsPlaying());

    const auto samples = Heard();
    EXPECT_GT(DiskAudio::Peak(samples), 0.1f);
    EXPECT_LT(DiskAudio::Peak(samples), 0.9f) << "the theme leaves room for effects on top";
    // The peak alone could come from one click. A lone sample of 0.5 among 80000 gives an RMS of
    // about 0.002, so passing 0.01 takes sustained sound.
    EXPECT_GT(DiskAudio::Rms(samples), 0.01f);
}

TEST_F(SdlMixerAudioBackendTest, ExchangingThePlayingClipIsHeardAtOnce) {
    // What plays first is silent, so anything heard comes from the clip exchanged in.
    test::WriteMidi(dir / "rests.mid", {}, 8.0);
    // At half a second a beat the chord sounds for one second, longer than the 0.6 seconds
    // listened to below, and the rests last four seconds.
    test::WriteMidi(dir / "chord.mid", {{0.0, 2.0, 60}, {0.0, 2.0, 64}, {0.0, 2.0, 67}}, 4.0);
    Open();
    const auto rests = AudioClip::FromFile(dir / "rests.mid");
    const auto chord = AudioClip::FromFile(dir / "chord.mid");
    ASSERT_TRUE(audio->Preload(*rests) && audio->Preload(*chord));
    AudioSource& source = MakeSource();
    source.SetLoop(true);
    source.SetClip(rests);
    source.Play();
    DiskAudio::Listen(0.2);
    // No second Play follows. The rests still have almost four seconds to run, so the chord can be
    // heard only if the exchange takes effect at once and not at the next loop.
    source.SetClip(chord);
    DiskAudio::Listen(0.6);
    EXPECT_GT(DiskAudio::Peak(Heard()), 0.05f);
}

TEST_F(SdlMixerAudioBackendTest, AClipThatCannotBeReadWarnsOnceByNameAndStaysSilent) {
    std::ofstream(dir / "garbage.wav") << "not a sound at all";
    for (const char* name : {"missing.wav", "garbage.wav", "missing.mid"}) {
        SCOPED_TRACE(name);
        // Captured from before Open, so a warning from opening the device would also break the
        // total count below.
        engine::LogCapture log;
        Open();
        const auto clip = AudioClip::FromFile(dir / name);
        AudioSource& source = MakeSource();
        // The first of up to three attempts on the same clip: preload, one shot and play. Together
        // they may give one warning, which must hold the full path.
        EXPECT_FALSE(audio->Preload(*clip));
        if (!clip->IsMusic()) {
            source.PlayOneShot(clip);
        }
        source.SetClip(clip);
        source.Play();
        EXPECT_EQ(source.IsPlaying(), false);
        EXPECT_EQ(log.Count(LogLevel::Warning, (dir / name).string()), 1);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        // Closes the mixer, because the next round's Open would otherwise find it still in use.
        audio.reset();
    }
}

TEST_F(SdlMixerAudioBackendTest, WithoutASoundfontMusicIsSilentAndEffectsStillPlay) {
    // Covers both ways to have no soundfont: no path given, and a path where no file exists.
    for (const std::string& font : {std::string(), (dir / "missing.sf2").string()}) {
        SCOPED_TRACE("soundfont '" + font + "'");
        DiskAudio caseDisk;
        engine::LogCapture log;
        Open(WithSoundFont(font));
        EXPECT_TRUE(backend->IsOpen());
        EXPECT_FALSE(backend->HasMusic());
        AudioSource& source = MakeSource();
        source.SetLoop(true);
        source.SetClip(AudioClip::FromFile(kContent / "music" / "theme-gameplay.mid"));
        source.Play();
        source.PlayOneShot(AudioClip::FromFile(sine));
        DiskAudio::Listen(kListen);
        EXPECT_TRUE(source.IsPlaying()) << "a looping clip counts as playing, so a later exchange is heard";
        audio.reset();
        // The theme adds nothing to the mix, so the peak is exactly that of the sine.
        EXPECT_NEAR(DiskAudio::Peak(caseDisk.Samples()), 0.5f, 0.01f) << "the effect alone";
        EXPECT_EQ(log.Count(LogLevel::Warning, "soundfont"), 1);
        // Starting the theme must not warn again after the soundfont warning.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    }
}

TEST(SdlMixerAudioBackendFailures, WithoutASoundDeviceTheGameRunsSilentAfterOneWarning) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied, because the setenv below may invalidate the pointer that getenv returned.
    const std::string restore = previous ? previous : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-device", 1);
    // Outlives the block below, so warnings given while the Audio shuts down are counted too.
    engine::LogCapture log;
    {
        engine::Audio audio(std::make_unique<SdlMixerAudioBackend>(WithSoundFont()));
        engine::SceneManager scenes;
        AudioSource& source =
            scenes.CreateScene("Core").CreateGameObject("Sfx").AddComponent<AudioSource>(audio);
        const auto clip = std::make_shared<AudioClip>("tap", kContent / "sounds" / "tap-positive.wav",
                                                      engine::AudioClipKind::Effect);
        // The clip is a shipped effect, so the only thing that can go wrong is the device.
        source.PlayOneShot(clip);
        source.SetClip(clip);
        source.Play();
        EXPECT_FALSE(source.IsPlaying());
        EXPECT_FALSE(static_cast<SdlMixerAudioBackend&>(audio.Backend()).IsOpen());
    }
    ::setenv("SDL_AUDIODRIVER", restore.c_str(), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "the game runs silent"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(SdlMixerAudioBackendFailures, OneMixerAtATimeAndEffectsBeyondItsChannelsAreDropped) {
    engine::LogCapture log;
    SdlMixerSettings settings = WithSoundFont();
    settings.channels = 2;
    SdlMixerAudioBackend first(settings);
    ASSERT_TRUE(first.IsOpen());
    // `first` is still alive here, so this one must stay closed and say why.
    SdlMixerAudioBackend second(settings);
    EXPECT_FALSE(second.IsOpen());
    EXPECT_EQ(log.Count(LogLevel::Warning, "already open"), 1);

    const AudioClip tap("tap", kContent / "sounds" / "tap-positive.wav", engine::AudioClipKind::Effect);
    const engine::VoiceSettings loud{true, false, 1.0f};
    const engine::VoiceId a = first.Start(tap, loud);
    const engine::VoiceId b = first.Start(tap, loud);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    // Voice id 0 means that nothing was started. Both channels are taken, so this start and the
    // next are dropped, with one warning for the two.
    EXPECT_EQ(first.Start(tap, loud), 0u);
    EXPECT_EQ(first.Start(tap, loud), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "channels are busy"), 1);
    first.Stop(a);
    EXPECT_FALSE(first.IsPlaying(a));
    // Stopping one voice must free its channel without touching the other.
    EXPECT_TRUE(first.IsPlaying(b));
    EXPECT_NE(first.Start(tap, loud), 0u) << "a stopped channel is free again";
}

}  // namespace
