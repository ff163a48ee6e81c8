/*
 * Runs the real music and effects services on the silent backend and checks what they play, mute
 * and store. Each test writes its preferences or clip ids first, then calls `Compose`, which
 * creates the services, and then drives them by toggles, taps, stage events or the publisher's
 * pause event. Results are read from the backend's voices, the stored values and recorders
 * attached to the services' events. Switching off mutes a voice and leaves it playing, whereas the
 * pause takes the theme out of the playing voices.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "game/audio/AudioPrefsStrings.h"
#include "publisherkit/MoxCore.h"
#include "tests/game/audio/AudioFixture.h"
#include "tests/support/EventRecorder.h"

namespace {

using game::AudioPrefsStrings;

class AudioServicesTest : public test::AudioFixture {};

TEST_F(AudioServicesTest, AFreshInstallHasBothSwitchesOnAndLoopsTheMenuThemeAtTheAuthoredVolume) {
    Compose();
    EXPECT_TRUE(musicService->IsMusicEnabled());
    EXPECT_TRUE(sfxService->IsSfxEnabled());
    // A copy of the voice as it is now; later changes in the backend do not reach it.
    const engine::NullAudioVoice theme = PlayingMusic();
    EXPECT_EQ(theme.clip, "menu");
    EXPECT_TRUE(theme.loop);
    EXPECT_FALSE(theme.muted);
    // The 0.5 is the volume the fixture's `SetUp` puts into the music config.
    EXPECT_FLOAT_EQ(theme.volume, 0.5f);
    EXPECT_FALSE(sfxService->Source()->IsMuted());
    // Reading the switches writes nothing.
    EXPECT_FALSE(prefs->HasKey(AudioPrefsStrings::MUSIC_ENABLED));
    EXPECT_FALSE(prefs->HasKey(AudioPrefsStrings::SFX_ENABLED));
}

// One stored value and what it leads to. An empty `stored` means the key is never written, which
// differs from a stored 0: the first reads as on, the second as off.
struct StoredSwitch {
    const char* name;
    std::optional<int> stored;
    bool readsOn;
    int storedByNextToggle;
};

// Takes the parameter through WithParamInterface, because the fixture already derives from
// testing::Test and TestWithParam would bring in a second one.
class StoredSwitchTest : public test::AudioFixture, public testing::WithParamInterface<StoredSwitch> {};

// A stored 2 reads as off, so the theme and the effects source are muted, and the toggle stores 1.
// The new value follows from how the old one was read, not from its number.
TEST_P(StoredSwitchTest, OnlyAStoredOneReadsAsOnAndTheNextToggleStoresTheOpposite) {
    const StoredSwitch& c = GetParam();
    if (c.stored) {
        prefs->SetInt(AudioPrefsStrings::MUSIC_ENABLED, *c.stored);
        prefs->SetInt(AudioPrefsStrings::SFX_ENABLED, *c.stored);
    }
    Compose();
    EXPECT_EQ(musicService->IsMusicEnabled(), c.readsOn);
    EXPECT_EQ(sfxService->IsSfxEnabled(), c.readsOn);
    EXPECT_EQ(PlayingMusic().muted, !c.readsOn);
    EXPECT_EQ(sfxService->Source()->IsMuted(), !c.readsOn);

    musicService->ToggleMusicEnabled();
    sfxService->ToggleSfxEnabled();
    EXPECT_EQ(prefs->GetInt(AudioPrefsStrings::MUSIC_ENABLED, -1), c.storedByNextToggle);
    EXPECT_EQ(prefs->GetInt(AudioPrefsStrings::SFX_ENABLED, -1), c.storedByNextToggle);
    // The toggle flips the mute, so the theme is now muted exactly when it read as on before.
    // `PlayingMusic` also demands that one theme is still playing in either state.
    EXPECT_EQ(PlayingMusic().muted, c.readsOn);
}

INSTANTIATE_TEST_SUITE_P(Values, StoredSwitchTest,
                         testing::Values(StoredSwitch{"Absent", std::nullopt, true, 0},
                                         StoredSwitch{"One", 1, true, 0}, StoredSwitch{"Zero", 0, false, 1},
                                         StoredSwitch{"Two", 2, false, 1},
                                         StoredSwitch{"MinusOne", -1, false, 1}),
                         [](const testing::TestParamInfo<StoredSwitch>& info) { return info.param.name; });

TEST_F(AudioServicesTest, TogglingMusicOnlyMutesTheThemeWhichKeepsItsVoiceAndClip) {
    Compose();
    // Attached after composition, so just the two toggles below are counted.
    test::EventRecorder<> changed(musicService->OnMusicEnabledChanged());
    const engine::NullAudioVoice before = PlayingMusic();
    musicService->ToggleMusicEnabled();
    const engine::NullAudioVoice off = PlayingMusic();
    EXPECT_EQ(off.id, before.id);
    EXPECT_EQ(off.clip, "menu");
    EXPECT_TRUE(off.muted);
    musicService->ToggleMusicEnabled();
    const engine::NullAudioVoice on = PlayingMusic();
    EXPECT_EQ(on.id, before.id);
    EXPECT_FALSE(on.muted);
    EXPECT_EQ(changed.Count(), 2u);
    // The theme's one start is that of the composition; a toggle that stopped and restarted it
    // would raise this to 2.
    EXPECT_EQ(Backend().StartCount("menu"), 1);
}

TEST_F(AudioServicesTest, TogglingEffectsRaisesItsEventAndMutesTheEffectsThatStillPlay) {
    Compose();
    test::EventRecorder<> changed(sfxService->OnSfxEnabledChanged());
    sfxService->ToggleSfxEnabled();
    EXPECT_FALSE(sfxService->IsSfxEnabled());
    EXPECT_EQ(changed.Count(), 1u);
    sfxService->PlayUiTapPositive();
    // Stops the test if the tap started no voice, since the last voice in the list would then be a
    // different one, such as the theme.
    ASSERT_EQ(Backend().StartCount("positive"), 1);
    EXPECT_TRUE(Backend().Voices().back().muted);
}

// `silent` is the clip of the opposite outcome, which must not start.
struct Result {
    const char* name;
    bool success;
    const char* plays;
    const char* silent;
};

class StageResultSoundTest : public test::AudioFixture, public testing::WithParamInterface<Result> {};

// For Won, "success" starts once and "failure" not at all. Each `PlayingMusic` call also fails if
// the old theme still sounds beside the new one.
TEST_P(StageResultSoundTest, AResultPlaysItsEffectOnceAndBringsBackTheMenuTheme) {
    const Result& c = GetParam();
    Compose();
    stages.StartCurrentStage();
    EXPECT_EQ(PlayingMusic().clip, "gameplay");
    stages.Finish(c.success);
    EXPECT_EQ(Backend().StartCount(c.plays), 1);
    EXPECT_EQ(Backend().StartCount(c.silent), 0);
    EXPECT_EQ(PlayingMusic().clip, "menu");
}

INSTANTIATE_TEST_SUITE_P(Results, StageResultSoundTest,
                         testing::Values(Result{"Won", true, "success", "failure"},
                                         Result{"Lost", false, "failure", "success"}),
                         [](const testing::TestParamInfo<Result>& info) { return info.param.name; });

TEST_F(AudioServicesTest, SwitchedOffMusicKeepsChangingThemesSilently) {
    prefs->SetInt(AudioPrefsStrings::MUSIC_ENABLED, 0);
    Compose();
    // Recording begins after composition, so the count of 1 below covers only the change to the
    // gameplay theme.
    test::EventRecorder<const std::string&, bool> played(musicService->OnThemePlayed());
    stages.StartCurrentStage();
    const engine::NullAudioVoice theme = PlayingMusic();
    EXPECT_EQ(theme.clip, "gameplay");
    EXPECT_TRUE(theme.muted);
    ASSERT_EQ(played.Count(), 1u);
    EXPECT_EQ(played.Last(), std::make_tuple(std::string("gameplay"), true));
    // A skipped stage changes no theme by itself.
    stages.skipped.Raise(0);
    EXPECT_EQ(PlayingMusic().clip, "gameplay");
}

TEST_F(AudioServicesTest, TheTapsPlayTheirOwnClipsAndOverlap) {
    Compose();
    test::EventRecorder<const std::string&, bool> played(sfxService->OnEffectPlayed());
    sfxService->PlayUiTapPositive();
    sfxService->PlayUiTapNegative();
    sfxService->PlayUiTapPurchase();
    // The positive tap a second time: its clip gets a second voice while the first is still
    // playing, which makes 2 + 1 + 1 = 4 voices.
    sfxService->PlayUiTapPositive();
    EXPECT_EQ(Backend().StartCount("positive"), 2);
    EXPECT_EQ(Backend().StartCount("negative"), 1);
    EXPECT_EQ(Backend().StartCount("purchase"), 1);
    int effectsPlaying = 0;
    // Counts effects only, as the menu theme is among the playing voices too.
    for (const auto& voice : Backend().Playing())
        effectsPlaying += voice.kind == engine::AudioClipKind::Effect;
    EXPECT_EQ(effectsPlaying, 4);
    EXPECT_EQ(played.Count(), 4u);
}

TEST_F(AudioServicesTest, ClipsLeftEmptyPlayNothingAndTheGameGoesOn) {
    // Emptied before `Compose`, because the clips are read at composition.
    music.themeGameplay.clear();
    sfx.tapNegative.clear();
    Compose();
    sfxService->PlayUiTapNegative();
    stages.StartCurrentStage();
    // Looks through the voices directly, since `PlayingMusic` would fail the test when no theme
    // plays.
    for (const auto& voice : Backend().Playing())
        EXPECT_NE(voice.kind, engine::AudioClipKind::Music) << voice.clip;
    stages.Finish(true);
    // The silent gameplay theme does not block the next change: the end of the stage still brings
    // the menu theme.
    EXPECT_EQ(PlayingMusic().clip, "menu");
    EXPECT_EQ(Backend().StartCount("success"), 1);
}

TEST_F(AudioServicesTest, ThePublishersPauseStopsTheThemeUntilItsResumeAndAnExchangeMeanwhileIsKept) {
    Compose();
    stages.StartCurrentStage();
    // The event is reached through the class, without an instance. True asks for the pause and
    // false, further down, ends it.
    publisherkit::MoxCore::PauseGameMusicEvent().Raise(true);
    EXPECT_TRUE(musicService->IsPaused());
    for (const auto& voice : Backend().Playing())
        EXPECT_NE(voice.kind, engine::AudioClipKind::Music) << voice.clip;
    // The stage ends under the advert: the menu theme is the one that comes back.
    stages.Finish(false);
    publisherkit::MoxCore::PauseGameMusicEvent().Raise(false);
    EXPECT_FALSE(musicService->IsPaused());
    // The theme paused was "gameplay"; the resume must follow the exchange made during the pause
    // and not restore the old clip.
    EXPECT_EQ(PlayingMusic().clip, "menu");
}

}  // namespace
