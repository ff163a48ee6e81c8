/*
 * Checks how audio sources turn clips, loop, mute and volume into voices, using a null backend
 * that records what was started and what is playing. The fixture owns an Audio built on that
 * backend and a scene whose objects carry the sources. Tests act on a source or on the Audio, then
 * read the outcome from the backend's records, so no sound device is involved. The last test
 * stands apart and checks how a clip made from a path gets its kind.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

using engine::AudioClip;
using engine::AudioClipKind;
using engine::AudioSource;
using engine::LogLevel;
using engine::NullAudioBackend;

// The kind is passed in explicitly here, so these helpers do not depend on the extension rule that
// AudioClipTest checks.
std::shared_ptr<AudioClip> Effect(const std::string& name) {
    return std::make_shared<AudioClip>(name, name + ".wav", AudioClipKind::Effect);
}

std::shared_ptr<AudioClip> Music(const std::string& name) {
    return std::make_shared<AudioClip>(name, name + ".mid", AudioClipKind::Music);
}

class AudioSourceTest : public ::testing::Test {
protected:
    // The raw pointer is taken before the move, because Audio owns the backend afterwards. It is
    // valid only as long as that backend lives, so a test that resets or replaces the Audio's
    // backend must not read through it later.
    AudioSourceTest() {
        auto backend = std::make_unique<NullAudioBackend>();
        null = backend.get();
        audio = std::make_unique<engine::Audio>(std::move(backend));
    }

    // The scene's object holds the component, so the returned reference is good only until that
    // object is destroyed.
    AudioSource& MakeSource(const std::string& name = "Source") {
        return scene.CreateGameObject(name).AddComponent<AudioSource>(*audio);
    }

    // The one voice playing now; fails the test when there is not exactly one.
    engine::NullAudioVoice OnlyPlaying() {
        // A non-void function cannot use ASSERT_EQ, so a wrong count is recorded and the test runs
        // on. The blank voice avoids calling front() on an empty list.
        const auto playing = null->Playing();
        EXPECT_EQ(playing.size(), 1u);
        return playing.empty() ? engine::NullAudioVoice{} : playing.front();
    }

    // Members are destroyed in reverse order, so the scenes and their sources go before the Audio
    // they play through. `scenes` must also stay above `scene`, which is initialised from it.
    std::unique_ptr<engine::Audio> audio;
    NullAudioBackend* null = nullptr;
    engine::SceneManager scenes;
    engine::Scene& scene = scenes.CreateScene("Core");
    std::shared_ptr<AudioClip> menu = Music("theme-main-menu");
    std::shared_ptr<AudioClip> gameplay = Music("theme-gameplay");
    std::shared_ptr<AudioClip> tap = Effect("tap-positive");
};

TEST_F(AudioSourceTest, PlayStartsTheClipWithTheSourcesLoopMuteAndVolume) {
    AudioSource& source = MakeSource();
    source.SetLoop(true);
    source.SetMute(true);
    source.SetVolume(0.5f);
    source.SetClip(menu);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(null->Voices().empty()) << "taking a clip plays nothing by itself";

    source.Play();

    const auto voice = OnlyPlaying();
    EXPECT_EQ(voice.clip, "theme-main-menu");
    EXPECT_EQ(voice.kind, AudioClipKind::Music);
    EXPECT_TRUE(voice.loop);
    EXPECT_TRUE(voice.muted);
    EXPECT_FLOAT_EQ(voice.volume, 0.5f);
    EXPECT_TRUE(source.IsPlaying());
}

// Each row sets a clip, optionally plays it, then exchanges it. In the first row Play starts the
// menu theme once and SetClip starts the gameplay theme once; in the second, setting the same clip
// must not add a second start.
TEST_F(AudioSourceTest, ExchangingTheClip) {
    struct Case {
        const char* name;
        bool playing;
        bool sameClip;
        bool toNull;
        int expectedMenuStarts;
        int expectedGameplayStarts;
        bool expectedPlaying;
    };
    const Case cases[] = {
        {"of a playing source starts the new clip at once", true, false, false, 1, 1, true},
        {"to the clip it plays already keeps it going", true, true, false, 1, 0, true},
        {"to none stops the source", true, false, true, 1, 0, false},
        {"of a stopped source only takes the clip", false, false, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The start counts are compared per row, so starts recorded by earlier rows must not carry
        // over.
        null->Clear();
        AudioSource& source = MakeSource(c.name);
        source.SetLoop(true);
        source.SetMute(true);
        source.SetClip(menu);
        if (c.playing) {
            source.Play();
        }
        // toNull wins over sameClip, so a row that clears the clip can leave sameClip false.
        source.SetClip(c.toNull ? nullptr : (c.sameClip ? menu : gameplay));

        EXPECT_EQ(null->StartCount("theme-main-menu"), c.expectedMenuStarts);
        EXPECT_EQ(null->StartCount("theme-gameplay"), c.expectedGameplayStarts);
        EXPECT_EQ(source.IsPlaying(), c.expectedPlaying);
        if (c.expectedPlaying) {
            const auto voice = OnlyPlaying();
            EXPECT_EQ(voice.clip, c.sameClip ? "theme-main-menu" : "theme-gameplay");
            EXPECT_TRUE(voice.loop);
            EXPECT_TRUE(voice.muted) << "the exchanged clip keeps the source's mute";
        }
        // The source stays in the scene after its row, so its looping voice is ended here to keep
        // OnlyPlaying at one voice in the next row.
        source.Stop();
    }
}

TEST_F(AudioSourceTest, MuteAndVolumeReachEverythingTheSourcePlaysAndNothingRestarts) {
    AudioSource& source = MakeSource();
    source.SetLoop(true);
    source.SetClip(menu);
    source.Play();
    source.PlayOneShot(tap, 0.5f);

    source.SetMute(true);
    source.SetVolume(0.8f);
    for (const auto& voice : null->Playing()) {
        EXPECT_TRUE(voice.muted) << voice.clip;
    }
    // The clip was started first and the one-shot second, and the indexes rely on that order. The
    // one-shot's volume is the source's times its own scale: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(null->Playing()[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(null->Playing()[1].volume, 0.4f) << "a one-shot keeps its own scale";

    source.SetMute(false);
    EXPECT_FALSE(null->Playing()[0].muted);
    EXPECT_EQ(null->Voices().size(), 2u) << "muting and unmuting start nothing anew";
}

TEST_F(AudioSourceTest, OneShotsOverlapOnTopOfTheClipUntilTheyEnd) {
    AudioSource& source = MakeSource();
    source.SetLoop(true);
    source.SetClip(menu);
    source.Play();
    for (int i = 0; i < 3; ++i) {
        source.PlayOneShot(tap);
    }
    // One looping clip plus three one-shots: a repeated one-shot neither replaces the one before
    // it nor the clip.
    EXPECT_EQ(null->Playing().size(), 4u);

    null->EndClips();
    // The update passes no time, so the one-shots are gone because EndClips ended them and not
    // because their length ran out.
    audio->Update(0.0f);

    EXPECT_TRUE(source.IsPlaying()) << "the looping clip plays on";
    EXPECT_EQ(OnlyPlaying().clip, "theme-main-menu");
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, AClipThatPlaysOnceEndsTheSourcesPlaying) {
    AudioSource& source = MakeSource();
    source.SetClip(tap);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    null->EndClips();
    EXPECT_FALSE(source.IsPlaying());
    // The source still has a clip but no longer counts as playing, so the exchange behaves as on a
    // stopped source.
    source.SetClip(Effect("tap-negative"));
    EXPECT_EQ(null->StartCount("tap-negative"), 0) << "an ended source does not start an exchanged clip";
}

TEST_F(AudioSourceTest, MusicVolumeAndEffectsVolumeScaleTheirOwnKind) {
    AudioSource& source = MakeSource();
    source.SetVolume(0.5f);
    source.SetClip(menu);
    source.Play();
    source.PlayOneShot(tap);

    audio->SetMusicVolume(0.5f);
    audio->SetEffectsVolume(0.2f);

    // The kind's volume multiplies the source's: 0.5 * 0.5 = 0.25 for the music and 0.5 * 0.2 =
    // 0.1 for the effect. Each setting leaves the other kind alone.
    EXPECT_FLOAT_EQ(null->Playing()[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(null->Playing()[1].volume, 0.1f);
    audio->SetEffectsVolume(3.0f);
    EXPECT_FLOAT_EQ(audio->EffectsVolume(), 1.0f) << "volumes are clamped to 0..1";
}

TEST_F(AudioSourceTest, BadRequestsPlayNothingWithOneWarningEach) {
    engine::LogCapture log;
    AudioSource& source = MakeSource("Sfx");

    source.PlayOneShot(menu);
    source.PlayOneShot(nullptr);
    source.Play();  // no clip
    source.SetVolume(std::numeric_limits<float>::quiet_NaN());
    // Switched off only now, so that the requests above are judged on an active object and each
    // meets its own check.
    source.GetGameObject().SetActive(false);
    source.PlayOneShot(tap);

    EXPECT_TRUE(null->Voices().empty());
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "'theme-main-menu' is music"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "volume of 'Sfx'"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "switched off plays nothing"), 1);
    // The three warnings are those for music as a one-shot, the NaN volume and the inactive
    // object. The null one-shot and Play without a clip are ignored without a warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

TEST_F(AudioSourceTest, SwitchingTheSourceOffOrDestroyingItStopsWhatItPlays) {
    AudioSource& kept = MakeSource("Kept");
    kept.SetLoop(true);
    kept.SetClip(menu);
    kept.Play();
    AudioSource& switched = MakeSource("Switched");
    switched.PlayOneShot(tap);
    AudioSource& destroyed = MakeSource("Destroyed");
    destroyed.PlayOneShot(Effect("tap-purchase"));

    switched.SetEnabled(false);
    destroyed.GetGameObject().Destroy();

    EXPECT_EQ(OnlyPlaying().clip, "theme-main-menu");
    // A disabled source still counts, so Kept and Switched make 2; only the destroyed one has
    // left.
    EXPECT_EQ(audio->SourceCount(), 2);
}

TEST_F(AudioSourceTest, ANewBackendPicksUpTheLoopingClipsAndDropsTheRest) {
    AudioSource& music = MakeSource("Music");
    music.SetLoop(true);
    music.SetMute(true);
    music.SetClip(menu);
    music.Play();
    MakeSource("Sfx").PlayOneShot(tap);

    auto fresh = std::make_unique<NullAudioBackend>();
    // The new backend needs its own pointer, since the fixture's `null` refers to the one being
    // replaced.
    NullAudioBackend* next = fresh.get();
    audio->SetBackend(std::move(fresh));

    // An assertion, because the lines below index the first voice. The single voice is the looping
    // theme, carried over with its mute; the one-shot is not started again.
    ASSERT_EQ(next->Playing().size(), 1u);
    EXPECT_EQ(next->Playing()[0].clip, "theme-main-menu");
    EXPECT_TRUE(next->Playing()[0].muted);
    EXPECT_TRUE(music.IsPlaying());
}

TEST_F(AudioSourceTest, SourcesOutliveTheirAudioSilently) {
    AudioSource& source = MakeSource();
    source.SetClip(tap);
    source.Play();
    // From here the source has no Audio. The calls below carry no expectations of their own: they
    // must simply run without touching the destroyed one.
    audio.reset();
    EXPECT_EQ(source.GetAudio(), nullptr);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    source.SetMute(true);
    source.GetGameObject().Destroy();
}

TEST_F(AudioSourceTest, TheNullBackendHasOneMusicStream) {
    AudioSource& first = MakeSource("First");
    first.SetClip(menu);
    first.Play();
    AudioSource& second = MakeSource("Second");
    second.SetClip(gameplay);
    second.Play();
    second.PlayOneShot(tap);

    EXPECT_FALSE(first.IsPlaying()) << "new music ends the music before it";
    // The two voices are the gameplay theme and the tap: only music competes for the single
    // stream, so an effect plays beside it.
    EXPECT_EQ(null->Playing().size(), 2u);
}

TEST(AudioClipTest, TheFileExtensionTellsEffectsFromMusic) {
    struct Case {
        const char* path;
        bool made;
        AudioClipKind kind;
    };
    // Extensions match whatever their case, as "Coin.OGG" shows. Where `made` is false the kind is
    // never compared, so its value there is only a filler.
    const Case cases[] = {
        {"sounds/tap-positive.wav", true, AudioClipKind::Effect},
        {"sounds/Coin.OGG", true, AudioClipKind::Effect},
        {"music/theme-gameplay.mid", true, AudioClipKind::Music},
        {"music/theme.midi", true, AudioClipKind::Music},
        {"music/theme.mp3", false, AudioClipKind::Effect},
        {"sounds/noextension", false, AudioClipKind::Effect},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::LogCapture log;
        const auto clip = AudioClip::FromFile(c.path);
        ASSERT_EQ(clip != nullptr, c.made);
        if (clip) {
            EXPECT_EQ(clip->Kind(), c.kind);
            EXPECT_EQ(clip->Path(), c.path);
            // The name is the file name without folder or extension, so "sounds/tap-positive.wav"
            // gives "tap-positive".
            EXPECT_EQ(clip->Name(), std::filesystem::path(c.path).stem().string());
        } else {
            EXPECT_EQ(log.Count(LogLevel::Error, c.path), 1);
        }
    }
}

}  // namespace
