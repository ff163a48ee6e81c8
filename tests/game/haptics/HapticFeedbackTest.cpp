/*
 * Composes the real haptics service over a recording null backend, an in-memory store, a fake
 * stages service and a fake player loop, then checks which requests reach the device layer.
 * Requests come from stage results, button presses and direct calls; the switch, the publisher's
 * pause and a short interval between vibrations decide whether they pass. A test writes the stored
 * switch first, then calls `Compose`, then builds buttons and toggles. Time moves only through
 * `Tick`, and the backend's request list is what the tests count.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/NullHapticsBackend.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/frame/Game.h"
#include "game/haptics/HapticFeedbackButton.h"
#include "game/haptics/HapticFeedbackConfig.h"
#include "game/haptics/HapticFeedbackService.h"
#include "game/haptics/HapticsPrefsStrings.h"
#include "game/ui/SwitchToggle.h"
#include "publisherkit/MoxCore.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/fakes/FakePlayerLoop.h"
#include "tests/support/fakes/FakeStagesService.h"

namespace {

using game::HapticOutcome;
using game::HapticPattern;
using game::HapticsPrefsStrings;

// The container is declared after the stages, loop, config and engine bound into it, so it is
// destroyed before them. The three raw pointers own nothing: `prefs` and `device` point at objects
// handed to the engine, `service` at what the container resolved.
class HapticFeedbackTest : public testing::Test {
protected:
    void SetUp() override {
        auto store = std::make_unique<engine::MemoryPrefs>();
        prefs = store.get();
        engine.SetPrefs(std::move(store));
        // Success and failure get different patterns, so a test can tell from the recorded
        // strength and seconds which result was played.
        config.stageFinishedSuccess = HapticPattern::Success;
        config.stageFinishedFailure = HapticPattern::Failure;
        config.uiButtonPressed = HapticPattern::LightImpact;
    }

    // Call it once per test, after writing the stored switch. It returns void because
    // `ASSERT_TRUE` needs that; a failed assertion leaves only this method, with `service` still
    // null.
    void Compose(bool deviceVibrates = true) {
        auto backend = std::make_unique<engine::NullHapticsBackend>(deviceVibrates);
        device = backend.get();
        engine.GetHaptics().SetBackend(std::move(backend));
        game::Game::BindFacilities(container, engine);
        container.BindInstance<game::IStagesService>(stages);
        container.BindInstance<game::IPlayerLoop>(loop);
        container.BindInstance(config);
        // Bound by interface for the game's code and by its own type for the tests. The tests
        // expect one vibration per stage result, so both bindings have to lead to the same
        // service; two listeners would double the counts.
        container.Bind<game::IHapticFeedbackService, game::HapticFeedbackService>().Eager();
        container.Bind<game::HapticFeedbackService, game::HapticFeedbackService>().Eager();
        ASSERT_TRUE(container.Compose());
        service = container.Resolve<game::HapticFeedbackService>();
    }

    /// Time passes for the service's countdown.
    void Tick(float seconds) {
        // The clock moves before the update is raised, so a listener that reads the time sees the
        // new step.
        engine.GetTime().Advance(seconds);
        loop.update.Raise();
    }

    engine::GameObject& MakeButton(const char* name) {
        engine::GameObject& object = engine.GetScenes().CreateGameObject(name);
        object.AddComponent<engine::Image>();
        object.AddComponent<engine::Button>();
        return object;
    }

    // Needs `Compose` first, since injection uses the container. The kind, image and sprites are
    // set before injection because the toggle is expected to show the switch's state as soon as it
    // is injected.
    game::SwitchToggle& MakeToggle() {
        engine::GameObject& object = MakeButton("HapticsToggle");
        auto& toggle = object.AddComponent<game::SwitchToggle>();
        toggle.kind = game::SwitchKind::Vibration;
        toggle.image = *object.GetComponent<engine::Image>();
        toggle.activeSprite = "on";
        toggle.inactiveSprite = "off";
        toggle.activeButtonSprite = "on";
        toggle.inactiveButtonSprite = "off";
        EXPECT_TRUE(toggle.InjectFrom(container));
        return toggle;
    }

    /// Rumbles asked of the device layer.
    std::size_t Vibrations() const { return device->Requests().size(); }

    test::FakeStagesService stages;
    test::FakePlayerLoop loop;
    game::HapticFeedbackConfig config;
    engine::Engine engine;
    engine::Container container;
    engine::MemoryPrefs* prefs = nullptr;
    engine::NullHapticsBackend* device = nullptr;
    game::HapticFeedbackService* service = nullptr;
};

// One start of the game: whether the device can vibrate, what the store holds (`nullopt` leaves
// the key absent) and how the switch should then read.
struct StoredSwitch {
    const char* name;
    bool deviceVibrates;
    std::optional<int> stored;
    bool readsOn;
};

class HapticsSwitchTest : public HapticFeedbackTest, public testing::WithParamInterface<StoredSwitch> {};

// The device's ability counts only when nothing is stored; a stored value wins, even a 1 on a
// device that cannot vibrate. Only 1 reads as on: both 0 and 2 read as off.
TEST_P(HapticsSwitchTest, TheSwitchReadsTheStoreWithTheDeviceAsItsDefaultAndTheToggleShowsIt) {
    const StoredSwitch& c = GetParam();
    if (c.stored)
        prefs->SetInt(HapticsPrefsStrings::HAPTICS_ENABLED, *c.stored);
    Compose(c.deviceVibrates);
    EXPECT_EQ(service->IsEnabled(), c.readsOn);
    const game::SwitchToggle& toggle = MakeToggle();
    EXPECT_EQ(toggle.IsActive(), c.readsOn);
    EXPECT_EQ(toggle.GetComponent<engine::Image>()->SpriteId(), c.readsOn ? "on" : "off");
    stages.Finish(true);
    // Switched on, the request reaches the device layer, which has nothing to rumble without one.
    EXPECT_EQ(Vibrations(), c.readsOn ? 1u : 0u);
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores, so they are written without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, HapticsSwitchTest,
    testing::Values(StoredSwitch{"FreshInstallWithADevice", true, std::nullopt, true},
                    StoredSwitch{"FreshInstallWithoutADevice", false, std::nullopt, false},
                    StoredSwitch{"StoredOneWithoutADevice", false, 1, true},
                    StoredSwitch{"StoredZero", true, 0, false}, StoredSwitch{"StoredTwo", true, 2, false}),
    [](const testing::TestParamInfo<StoredSwitch>& info) { return info.param.name; });

TEST_F(HapticFeedbackTest, ResultsPlayTheirOwnPatternsAndASkipPlaysNothing) {
    Compose();
    test::EventRecorder<HapticPattern, bool, HapticOutcome> requests(service->OnHapticsRequested());
    // No time passes between the two results, yet both play: stage results are not held back by
    // the interval. The skip adds neither a vibration nor a recorded request.
    stages.Finish(true);
    stages.Finish(false);
    stages.skipped.Raise(0);
    ASSERT_EQ(Vibrations(), 2u);
    const auto envelopes = game::HapticFeedbackConfig::DefaultEnvelopes();
    EXPECT_FLOAT_EQ(device->Requests()[0].strength, envelopes[1].strength);  // Success
    EXPECT_FLOAT_EQ(device->Requests()[0].seconds, envelopes[1].seconds);
    EXPECT_FLOAT_EQ(device->Requests()[1].strength, envelopes[3].strength);  // Failure
    EXPECT_FLOAT_EQ(device->Requests()[1].seconds, envelopes[3].seconds);
    ASSERT_EQ(requests.Count(), 2u);
    EXPECT_EQ(requests.Calls()[0], std::make_tuple(HapticPattern::Success, true, HapticOutcome::Played));
    EXPECT_EQ(requests.Calls()[1], std::make_tuple(HapticPattern::Failure, true, HapticOutcome::Played));
}

// Counted from the second press, the first unforced request comes after 0.05 s and is dropped,
// although 0.1 s have passed since the first press. Another 0.06 s makes 0.11 s, so the next one
// plays. It starts the interval anew, and the request right after it is dropped.
TEST_F(HapticFeedbackTest, ButtonPressesAreForcedWithinTheIntervalAndUnforcedRequestsAreNot) {
    Compose();
    engine::GameObject& object = MakeButton("Tap");
    object.AddComponent<game::HapticFeedbackButton>();
    engine::Button& button = *object.GetComponent<engine::Button>();
    button.Invoke();
    Tick(0.05f);
    button.Invoke();
    EXPECT_EQ(Vibrations(), 2u) << "two presses within 0.1 s both vibrate";
    Tick(0.05f);
    service->TriggerHaptics(HapticPattern::Warning, false);
    EXPECT_EQ(Vibrations(), 2u) << "the second press restarted the interval";
    Tick(0.06f);
    service->TriggerHaptics(HapticPattern::Warning, false);
    EXPECT_EQ(Vibrations(), 3u) << "past the interval an unforced request vibrates";
    service->TriggerHaptics(HapticPattern::Warning, false);
    EXPECT_EQ(Vibrations(), 3u);
}

TEST_F(HapticFeedbackTest, WhileThePublisherPausesNothingVibratesAndNothingIsKeptForLater) {
    Compose();
    // The pause outranks forcing: the forced request, the unforced one and the stage result are
    // all dropped.
    publisherkit::MoxCore::PauseGameMusicEvent().Raise(true);
    service->TriggerHaptics(HapticPattern::HeavyImpact, true);
    service->TriggerHaptics(HapticPattern::HeavyImpact, false);
    stages.Finish(true);
    EXPECT_EQ(Vibrations(), 0u);
    publisherkit::MoxCore::PauseGameMusicEvent().Raise(false);
    // A full second is well past the interval, so a request held back during the pause would have
    // shown up by now. The last request then proves that vibration works again.
    Tick(1.0f);
    EXPECT_EQ(Vibrations(), 0u);
    service->TriggerHaptics(HapticPattern::HeavyImpact, false);
    EXPECT_EQ(Vibrations(), 1u);
}

TEST_F(HapticFeedbackTest, SwitchedOffNothingVibratesAndTheToggleTurnsItOnAtOnceAndStoresIt) {
    // Written before `Compose`, so the service starts switched off on a device that can vibrate.
    prefs->SetInt(HapticsPrefsStrings::HAPTICS_ENABLED, 0);
    Compose();
    engine::GameObject& tap = MakeButton("Tap");
    tap.AddComponent<game::HapticFeedbackButton>();
    tap.GetComponent<engine::Button>()->Invoke();
    stages.Finish(false);
    EXPECT_EQ(Vibrations(), 0u);

    test::EventRecorder<> toggled(service->OnEnabledChanged());
    std::size_t writes = 0;
    prefs->OnWritten().Subscribe(&writes, [&writes](const std::string& key, const engine::PrefValue&) {
        // The comparison adds 1 or 0, so writes to other keys do not count.
        writes += key == HapticsPrefsStrings::HAPTICS_ENABLED;
    });
    game::SwitchToggle& toggle = MakeToggle();
    game::SwitchToggle& second = MakeToggle();  // the settings page and a copy elsewhere
    // One press goes through the service, which flips the switch, stores it once and raises its
    // event once. The second toggle was never pressed, so its new sprite can only come from
    // following the service.
    toggle.GetComponent<engine::Button>()->Invoke();
    EXPECT_EQ(toggled.Count(), 1u);
    EXPECT_TRUE(service->IsEnabled());
    EXPECT_EQ(prefs->GetInt(HapticsPrefsStrings::HAPTICS_ENABLED, -1), 1);
    EXPECT_EQ(writes, 1u) << "one owner stores the switch, once";
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(second.GetComponent<engine::Image>()->SpriteId(), "on") << "every toggle shows the one switch";
    EXPECT_EQ(toggle.GetComponent<engine::Image>()->SpriteId(), "on");
    // This button was made while the switch was off; it vibrates now, so the switch is checked at
    // each press and not when the button is set up.
    tap.GetComponent<engine::Button>()->Invoke();
    EXPECT_EQ(Vibrations(), 1u);

    toggle.GetComponent<engine::Button>()->Invoke();
    // Switching off stores a 0 and does not remove the key, so the device's default does not take
    // over at the next start.
    EXPECT_EQ(prefs->GetInt(HapticsPrefsStrings::HAPTICS_ENABLED, -1), 0);
    stages.Finish(true);
    EXPECT_EQ(Vibrations(), 1u);
}

// The pause event is reached through a static call and the button is never injected, so both can
// outlive any one container. A service that stayed subscribed would be called after its
// destruction.
TEST_F(HapticFeedbackTest, AGoneServiceNoLongerHearsTheClassWideEvents) {
    // The backend is set here and not through `Compose`, so it and its request list outlive the
    // inner container. The cast holds because this is the very type just installed.
    engine.GetHaptics().SetBackend(std::make_unique<engine::NullHapticsBackend>(true));
    auto& haptics = static_cast<engine::NullHapticsBackend&>(engine.GetHaptics().Backend());
    {
        // A container of its own, destroyed at the closing brace, stands in for a scene that ends.
        // The fixture's `container` stays uncomposed and `service` null in this test.
        engine::Container scene;
        game::Game::BindFacilities(scene, engine);
        scene.BindInstance<game::IStagesService>(stages);
        scene.BindInstance<game::IPlayerLoop>(loop);
        scene.BindInstance(config);
        scene.Bind<game::IHapticFeedbackService, game::HapticFeedbackService>().Eager();
        ASSERT_TRUE(scene.Compose());
    }
    engine::GameObject& tap = MakeButton("Tap");
    tap.AddComponent<game::HapticFeedbackButton>();
    tap.GetComponent<engine::Button>()->Invoke();
    publisherkit::MoxCore::PauseGameMusicEvent().Raise(true);
    publisherkit::MoxCore::PauseGameMusicEvent().Raise(false);
    EXPECT_TRUE(haptics.Requests().empty());
    // The switch was only read, so composing and ending a service leaves the store without the
    // key.
    EXPECT_FALSE(prefs->HasKey(HapticsPrefsStrings::HAPTICS_ENABLED));
}

}  // namespace
