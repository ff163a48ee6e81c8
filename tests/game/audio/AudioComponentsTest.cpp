/*
 * Checks the click sounds of buttons and the two audio switches on objects assembled by hand. The
 * first tests put a button and its sound component on one object, inject a fake effects service
 * and read the taps it collected. The later ones build switches over the fixture's real services
 * and follow a tap from the button to the service, the stored preference and back to the sprites.
 * A container has to be composed before anything is injected from it, and the fields a test sets
 * on a component are filled before that injection.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioPrefsStrings.h"
#include "game/audio/SfxButton.h"
#include "game/ui/SwitchToggle.h"
#include "tests/game/audio/AudioFixture.h"
#include "tests/support/fakes/FakeSfxService.h"

namespace {

using game::AudioPrefsStrings;

struct Flags {
    const char* name;
    bool isPositive;
    bool isNegative;
    bool isPurchase;
    std::vector<std::string> taps;
};

class SfxButtonFlags : public testing::TestWithParam<Flags> {
protected:
    // Declared first and so destroyed last: the fake outlives the container it is bound in and the
    // engine that holds the components.
    test::FakeSfxService sfx;
    engine::Engine engine;
    engine::Container container;
};

// NegativeAndPurchase sets two flags and expects one "negative". The whole list is compared, so a
// second tap from the same click would fail too.
TEST_P(SfxButtonFlags, AClickPlaysTheFirstFlagSetInTheOrderPositiveNegativePurchase) {
    const Flags& c = GetParam();
    container.BindInstance<game::ISfxService>(sfx);
    ASSERT_TRUE(container.Compose());
    engine::GameObject& object = engine.GetScenes().CreateGameObject("Button");
    engine::Button& button = object.AddComponent<engine::Button>();
    auto& sound = object.AddComponent<game::SfxButton>();
    sound.isPositive = c.isPositive;
    sound.isNegative = c.isNegative;
    sound.isPurchase = c.isPurchase;
    ASSERT_TRUE(container.Inject(sound));
    button.Invoke();
    EXPECT_EQ(sfx.taps, c.taps);
}

// None expects an empty list: without a flag a click is silent. The first field becomes part of
// the test's name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, SfxButtonFlags,
                         testing::Values(Flags{"AllThree", true, true, true, {"positive"}},
                                         Flags{"PositiveOnly", true, false, false, {"positive"}},
                                         Flags{"NegativeAndPurchase", false, true, true, {"negative"}},
                                         Flags{"PurchaseOnly", false, false, true, {"purchase"}},
                                         Flags{"None", false, false, false, {}}),
                         [](const testing::TestParamInfo<Flags>& info) { return info.param.name; });

TEST(SfxButton, StopsPlayingOnceDestroyedAndABareObjectIsReported) {
    test::FakeSfxService sfx;
    engine::Engine engine;
    engine::Container container;
    container.BindInstance<game::ISfxService>(sfx);
    ASSERT_TRUE(container.Compose());
    engine::GameObject& object = engine.GetScenes().CreateGameObject("Button");
    engine::Button& button = object.AddComponent<engine::Button>();
    auto& sound = object.AddComponent<game::SfxButton>();
    ASSERT_TRUE(container.Inject(sound));
    // Only the sound component goes. The button stays alive and can still be clicked after the
    // frame that follows.
    engine.GetScenes().Destroy(sound);
    engine.Frame(1.0f / 60.0f);
    button.Invoke();
    EXPECT_TRUE(sfx.taps.empty());

    // The capture starts before the component is added, because adding it is what has to log the
    // error: this object is neither injected nor clicked.
    engine::LogCapture logs;
    engine.GetScenes().CreateGameObject("NoButton").AddComponent<game::SfxButton>();
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "SfxButton \"NoButton\""), 1);
}

/// A switch on its own object: the button's image is the plate, a second image the symbol.
struct SwitchObject {
    // The injection comes last, when kind, symbol and sprites are in place. Its result is checked
    // with EXPECT_TRUE because the ASSERT macros return from the function, which a constructor
    // does not allow.
    SwitchObject(engine::Engine& engine, engine::Container& container, game::SwitchKind kind) {
        engine::GameObject& object = engine.GetScenes().CreateGameObject("Switch");
        plate = &object.AddComponent<engine::Image>();
        button = &object.AddComponent<engine::Button>();
        symbol = &object.CreateChild("Symbol").AddComponent<engine::Image>();
        toggle = &object.AddComponent<game::SwitchToggle>();
        toggle->kind = kind;
        toggle->image = *symbol;
        toggle->activeSprite = "on";
        toggle->inactiveSprite = "off";
        toggle->activeButtonSprite = "plate-on";
        toggle->inactiveButtonSprite = "plate-off";
        EXPECT_TRUE(toggle->InjectFrom(container));
    }
    // The symbol alone decides the answer; the plate is checked on the way. "on" over "plate-off"
    // returns true but records a failure.
    bool ShowsOn() const {
        EXPECT_EQ(symbol->SpriteId() == "on", plate->SpriteId() == "plate-on");
        return symbol->SpriteId() == "on";
    }
    // Stricter than the negation of `ShowsOn`: both images must carry their off sprite.
    bool ShowsOff() const { return symbol->SpriteId() == "off" && plate->SpriteId() == "plate-off"; }

    engine::Image* plate = nullptr;
    engine::Image* symbol = nullptr;
    engine::Button* button = nullptr;
    game::SwitchToggle* toggle = nullptr;
};

class AudioTogglesTest : public test::AudioFixture {};

TEST_F(AudioTogglesTest, AStoredZeroShowsTheSwitchOffFromItsSetUpAndATapTurnsItOnAndStoresOne) {
    // Stored before `Compose`, which creates the services eagerly, so the switches built
    // afterwards start from off.
    prefs->SetInt(AudioPrefsStrings::MUSIC_ENABLED, 0);
    prefs->SetInt(AudioPrefsStrings::SFX_ENABLED, 0);
    Compose();
    SwitchObject musicSwitch(engine, container, game::SwitchKind::Music);
    SwitchObject sfxSwitch(engine, container, game::SwitchKind::Effects);
    EXPECT_TRUE(musicSwitch.ShowsOff());
    EXPECT_TRUE(sfxSwitch.ShowsOff());

    musicSwitch.button->Invoke();
    EXPECT_TRUE(musicSwitch.ShowsOn());
    EXPECT_TRUE(musicService->IsMusicEnabled());
    EXPECT_FALSE(PlayingMusic().muted);
    // The fallback of -1 keeps a missing key from passing as a stored 1.
    EXPECT_EQ(prefs->GetInt(AudioPrefsStrings::MUSIC_ENABLED, -1), 1);
    EXPECT_TRUE(sfxSwitch.ShowsOff());

    sfxSwitch.button->Invoke();
    EXPECT_TRUE(sfxSwitch.ShowsOn());
    EXPECT_EQ(prefs->GetInt(AudioPrefsStrings::SFX_ENABLED, -1), 1);
}

TEST_F(AudioTogglesTest, TwoMusicSwitchesFollowTheServiceWhicheverIsTapped) {
    Compose();
    SwitchObject first(engine, container, game::SwitchKind::Music);
    SwitchObject second(engine, container, game::SwitchKind::Music);
    EXPECT_TRUE(first.ShowsOn());
    second.button->Invoke();
    EXPECT_TRUE(first.ShowsOff());
    EXPECT_TRUE(second.ShowsOff());
    // Gone, a switch no longer hears the service.
    engine.GetScenes().Destroy(second.toggle->GetGameObject());
    engine.Frame(1.0f / 60.0f);
    musicService->ToggleMusicEnabled();
    // The tap had turned music off, so this toggle turns it on again. Only the first switch is
    // asked, since the second one's images went with its object.
    EXPECT_TRUE(first.ShowsOn());
}

}  // namespace
