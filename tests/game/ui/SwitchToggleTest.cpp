/*
 * Tests a settings toggle against fake music, effects and vibration services, running the same
 * checks once for each kind of switch. The fixture composes the services, builds a toggle object
 * with its symbol image, and maps a kind to the matching fake's state and change event. Tests then
 * drive the toggle from either side: a button press must reach the service, and a change raised by
 * the service must reach the sprites. Bind has to run before MakeToggle, because the toggle is
 * injected from the composed container. A last test covers a toggle whose service is not bound.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/SwitchToggle.h"
#include "tests/support/fakes/FakeHapticFeedbackService.h"
#include "tests/support/fakes/FakeMusicService.h"
#include "tests/support/fakes/FakeSfxService.h"

namespace {

using game::SwitchKind;

struct Kind {
    const char* name;
    SwitchKind kind;
    const char* lostThing;  // what the error line says cannot be switched without a button
};

/// The three switches side by side, each off-then-on-able on its own, and one toggle of a kind over them.
class SwitchToggleKinds : public testing::TestWithParam<Kind> {
protected:
    // ASSERT_TRUE leaves only this helper when it fails, not the test that called it.
    void Bind() {
        container.BindInstance<game::IMusicService>(music);
        container.BindInstance<game::ISfxService>(sfx);
        container.BindInstance<game::IHapticFeedbackService>(haptics);
        ASSERT_TRUE(container.Compose());
    }

    // Builds the plate (an Image and, if wanted, a Button on the object itself) and the symbol as
    // a child with its own Image. The kind and sprites are set before injection, so they are in
    // place when the toggle first shows its state.
    game::SwitchToggle& MakeToggle(SwitchKind kind, bool withButton = true) {
        engine::GameObject& object = engine.GetScenes().CreateGameObject("Toggle");
        object.AddComponent<engine::Image>();
        if (withButton)
            object.AddComponent<engine::Button>();
        symbol = &object.CreateChild("Symbol").AddComponent<engine::Image>();
        auto& toggle = object.AddComponent<game::SwitchToggle>();
        toggle.kind = kind;
        toggle.image = *symbol;
        toggle.activeSprite = "on";
        toggle.inactiveSprite = "off";
        toggle.activeButtonSprite = "plate-on";
        toggle.inactiveButtonSprite = "plate-off";
        // EXPECT rather than ASSERT, because a fatal gtest assertion can't be used in a function
        // that returns a value.
        EXPECT_TRUE(toggle.InjectFrom(container));
        return toggle;
    }

    /// Music, effects and vibration as the services hold them, in that order ("101").
    std::string States() const {
        return std::string(music.enabled ? "1" : "0") + (sfx.enabled ? "1" : "0") +
               (haptics.enabled ? "1" : "0");
    }

    // Gives a reference into the fake, so a test can write the state directly. Such a write raises
    // no event; that is done separately through ChangedOf.
    bool& StateOf(SwitchKind kind) {
        return kind == SwitchKind::Music     ? music.enabled
               : kind == SwitchKind::Effects ? sfx.enabled
                                             : haptics.enabled;
    }

    engine::Event<>& ChangedOf(SwitchKind kind) {
        return kind == SwitchKind::Music     ? music.changed
               : kind == SwitchKind::Effects ? sfx.changed
                                             : haptics.changed;
    }

    test::FakeMusicService music;
    test::FakeSfxService sfx;
    test::FakeHapticFeedbackService haptics;
    engine::Engine engine;
    engine::Container container;
    // Set by MakeToggle to the latest toggle's child image, and null until then. The scene owns
    // it.
    engine::Image* symbol = nullptr;
};

TEST_P(SwitchToggleKinds, ShowsItsOwnSwitchFromTheStartAndATapFlipsThatSwitchAlone) {
    const Kind& c = GetParam();
    Bind();
    // Switched off before the toggle exists, so the first sprites must come from the service's
    // state and not from a default.
    StateOf(c.kind) = false;
    game::SwitchToggle& toggle = MakeToggle(c.kind);
    const std::string before = States();
    EXPECT_FALSE(toggle.IsActive());
    EXPECT_EQ(symbol->SpriteId(), "off");
    EXPECT_EQ(toggle.GetComponent<engine::Image>()->SpriteId(), "plate-off");

    toggle.GetComponent<engine::Button>()->Invoke();
    EXPECT_TRUE(StateOf(c.kind));
    EXPECT_TRUE(toggle.IsActive());
    EXPECT_EQ(symbol->SpriteId(), "on");
    EXPECT_EQ(toggle.GetComponent<engine::Image>()->SpriteId(), "plate-on");
    // Only the toggle's own switch moved.
    std::string expected = before;
    // Uses the enumerator's value as an index, so the order of SwitchKind must match the order in
    // States(). For Effects, "101" before the tap becomes "111" after it.
    expected[static_cast<std::size_t>(c.kind)] = '1';
    EXPECT_EQ(States(), expected);
}

TEST_P(SwitchToggleKinds, FollowsItsSwitchFlippedElsewhereUntilItIsGone) {
    const Kind& c = GetParam();
    Bind();
    // Counted before the toggle exists, so the check at the end compares against the event's own
    // baseline and not against an assumed zero.
    const std::size_t unheard = ChangedOf(c.kind).HandlerCount();
    game::SwitchToggle& toggle = MakeToggle(c.kind);
    EXPECT_EQ(symbol->SpriteId(), "on");
    StateOf(c.kind) = false;
    // Writing the fake's flag tells nobody, so the event is raised by hand, as if another part of
    // the game had flipped the switch.
    ChangedOf(c.kind).Raise();
    EXPECT_EQ(symbol->SpriteId(), "off");

    engine.GetScenes().Destroy(toggle.GetGameObject());
    // Running a frame after Destroy gives the scene time to finish removing the object before
    // handlers are counted.
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(ChangedOf(c.kind).HandlerCount(), unheard) << "gone, the toggle no longer hears its switch";
    // Raised once more with the toggle gone: a handler left behind would run here on a destroyed
    // component.
    ChangedOf(c.kind).Raise();
}

TEST_P(SwitchToggleKinds, WithoutAButtonItSaysWhatCannotBeSwitchedAndStillShowsTheState) {
    const Kind& c = GetParam();
    Bind();
    // The capture has to exist before MakeToggle, since the missing button is reported while the
    // toggle is being set up.
    engine::LogCapture logs;
    const game::SwitchToggle& toggle = MakeToggle(c.kind, false);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error,
                         std::string("SwitchToggle \"Toggle\": no Button on its object; ") + c.lostThing +
                             " cannot be switched"),
              1);
    EXPECT_TRUE(toggle.IsActive());
    EXPECT_EQ(symbol->SpriteId(), "on");
}

INSTANTIATE_TEST_SUITE_P(Switches, SwitchToggleKinds,
                         testing::Values(Kind{"Music", SwitchKind::Music, "music"},
                                         Kind{"Effects", SwitchKind::Effects, "effects"},
                                         Kind{"Vibration", SwitchKind::Vibration, "vibration"}),
                         [](const testing::TestParamInfo<Kind>& info) { return info.param.name; });

TEST(SwitchToggle, AToggleWhoseServiceIsNotComposedRefusesInjectionAndShowsNothing) {
    test::FakeMusicService music;
    engine::Engine engine;
    engine::Container container;
    // Only music is bound, while the toggle below asks for vibration, so its injection cannot
    // succeed.
    container.BindInstance<game::IMusicService>(music);
    ASSERT_TRUE(container.Compose());
    engine::GameObject& object = engine.GetScenes().CreateGameObject("Toggle");
    object.AddComponent<engine::Button>();
    auto& toggle = object.AddComponent<game::SwitchToggle>();
    toggle.kind = SwitchKind::Vibration;
    engine::LogCapture logs;
    EXPECT_FALSE(toggle.InjectFrom(container));
    EXPECT_GE(logs.Count(engine::LogLevel::Error, ""), 1);
    EXPECT_FALSE(toggle.IsActive());
    object.GetComponent<engine::Button>()->Invoke();  // nothing to flip, nothing breaks
    // The press must not fall through to the one service that is bound.
    EXPECT_TRUE(music.enabled);
}

}  // namespace
