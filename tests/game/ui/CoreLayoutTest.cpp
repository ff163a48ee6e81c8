/*
 * Plays the core scene's interface through its buttons and the back key, with the game composed
 * around it and the services it listens to replaced by fakes. The fixture builds the layout,
 * composes the game and keeps the core scene, where the tests find windows and buttons by name.
 * Input takes two routes: a scripted source, whose events are booked for a coming frame and need
 * that frame to run, and a UiPointer, whose taps act at once. Waits between steps matter, since
 * some buttons take taps only a while after their window opens. The last test composes the game
 * from the authored content instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/scenes/CoreLayout.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPointer.h"
#include "game/features/FeaturesUnlockConfig.h"
#include "game/gold/GoldConfig.h"
#include "game/presentation/AnnouncementsConfig.h"
#include "game/progression/UnlockablesInstaller.h"
#include "game/redlight/LightConfig.h"
#include "game/run/PlayerControlConfig.h"
#include "game/shared/Window.h"
#include "game/tutorial/CTRHandConfig.h"
#include "game/tutorial/TutorialConfig.h"
#include "game/ui/SettingsPagesConfig.h"
#include "tests/game/frame/GameFixture.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/TableInstaller.h"
#include "tests/support/fakes/FakeCharacterService.h"
#include "tests/support/fakes/FakeClashingService.h"
#include "tests/support/fakes/FakeEnemyService.h"
#include "tests/support/fakes/FakeGateService.h"
#include "tests/support/fakes/FakeHapticFeedbackService.h"
#include "tests/support/fakes/FakeLightService.h"
#include "tests/support/fakes/FakeMovementService.h"
#include "tests/support/fakes/FakeMusicService.h"
#include "tests/support/fakes/FakePlayerService.h"
#include "tests/support/fakes/FakeSfxService.h"
#include "tests/support/fakes/FakeTranslationService.h"

namespace {

/// Binds the services the interface hears from but this run does not exercise.
class FakeServicesInstaller : public engine::Installer {
public:
    // Keeps references to fakes that the fixture owns, so those have to live longer than the game
    // composed with this installer.
    FakeServicesInstaller(test::FakeClashingService& clashing, test::FakeLightService& light,
                          test::FakeTranslationService& translation)
        : _clashing(clashing), _light(light), _translation(translation) {}
    // The fakes declared static here and in the class are one set for the whole test program. They
    // outlive the game of each test, and whatever state they gather carries over from one test to
    // the next.
    void InstallBindings(engine::Container& container) override {
        container.BindInstance<game::IClashingService>(_clashing);
        container.BindInstance<game::ILightService>(_light);
        container.BindInstance<game::ITranslationService>(_translation);
        // The track's light gantry follows the mover; a still one at the start serves this run.
        static test::FakeMovementService movement;
        container.BindInstance<game::IMovementService>(movement);
        // The tutorial and the progress bar read the gate rows; a track without any serves them.
        static test::FakeGateService gates;
        container.BindInstance<game::IGateService>(gates);
        // The gantry's lenses show the light record's colours.
        static game::LightConfig lightConfig;
        container.BindInstance(lightConfig);
        // The clash banner reads both crowds; empty ones serve a run that never clashes.
        static test::FakeCharacterService characters;
        static test::FakePlayerService player;
        static test::FakeEnemyService enemy;
        container.BindInstance<game::ICharacterService>(characters);
        container.BindInstance<game::IPlayerService>(player);
        container.BindInstance<game::IEnemyService>(enemy);
        container.BindInstance<game::ISfxService>(sfx);
        container.BindInstance<game::IMusicService>(music);
        container.BindInstance<game::IHapticFeedbackService>(haptics);
    }

    // Every button taps, so the interface needs the effects and the music switch.
    inline static test::FakeSfxService sfx;
    inline static test::FakeMusicService music;
    inline static test::FakeHapticFeedbackService haptics;

private:
    test::FakeClashingService& _clashing;
    test::FakeLightService& _light;
    test::FakeTranslationService& _translation;
};

// Gathers the installers the game is composed with. Apart from the fakes, most are table
// installers named after the installer they stand for and left with a default config, so the
// interface finds its settings without any authored content.
std::vector<std::unique_ptr<engine::Installer>> Installers(test::FakeClashingService& clashing,
                                                           test::FakeLightService& light,
                                                           test::FakeTranslationService& translation) {
    std::vector<std::unique_ptr<engine::Installer>> list;
    list.push_back(std::make_unique<FakeServicesInstaller>(clashing, light, translation));
    auto control = test::TableInstaller<game::PlayerControlConfig>("PlayerControlInstaller");
    // The back key tests rely on this entry: they press Escape and expect the quit prompt or the
    // settings to answer.
    control->config.handledPhysicalButtons = {"Escape"};
    list.push_back(std::move(control));
    list.push_back(test::TableInstaller<game::SettingsPagesConfig>("SettingsPagesInstaller"));
    list.push_back(test::TableInstaller<game::AnnouncementsConfig>("AnnouncementsInstaller"));
    // The shop and the gold labels; an empty catalogue makes no tiles.
    list.push_back(test::TableInstaller<game::GoldConfig>("GoldInstaller"));
    list.push_back(std::make_unique<game::UnlockablesInstaller>());
    // The tutorial and the feature track with no steps and no features: this run is about the flow.
    list.push_back(test::TableInstaller<game::TutorialConfig>("TutorialInstaller"));
    list.push_back(test::TableInstaller<game::CTRHandConfig>("CTRHandInstaller"));
    list.push_back(test::TableInstaller<game::FeaturesUnlockConfig>("FeatureUnlockInstaller"));
    return list;
}

class CoreLayoutTest : public testing::Test {
protected:
    // The order matters: texts, input source and layout builder are all in place before Compose,
    // which builds the scene and wakes what reads them. A failed assertion here keeps the test
    // body from running.
    void SetUp() override {
        translation.texts = {{"LEVEL", "Level"}, {"WIN", "You win!"}, {"LOSE", "You lose"}};
        auto source = std::make_unique<engine::ScriptedInputSource>();
        // The plain pointer is taken before the move, which leaves source empty; from then on the
        // engine owns the source and the fixture only scripts it.
        input = source.get();
        game.engine.SetInputSource(std::move(source));
        game.game.SetLayoutBuilder(content::BuildCoreLayout);
        ASSERT_TRUE(game.Compose());
        core = game.engine.GetScenes().GetSceneByName(game::Game::kCoreSceneName);
        ASSERT_NE(core, nullptr);
    }

    // The name has to be that of an object in the core scene that carries a Window, as the result
    // is a reference and cannot stand for a missing one.
    game::Window& WindowNamed(const std::string& name) {
        engine::GameObject* object = core->Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<game::Window>();
    }
    engine::Button& ButtonNamed(const std::string& name) {
        engine::GameObject* object = core->Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<engine::Button>();
    }
    // The size is read from the engine's input on each call, so layout and taps use the same
    // screen as the engine. The cast is there to reach the input from a const method.
    engine::Vec2 Screen() const {
        const engine::Input& in = const_cast<test::GameFixture&>(game).engine.GetInput();
        return {static_cast<float>(in.ScreenWidth()), static_cast<float>(in.ScreenHeight())};
    }
    // Runs whole frames at 60 a second. The added half rounds to the nearest frame, so 0.6 seconds
    // is 36 frames even if the product comes out slightly below 36.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            game.Frame();
    }
    /// A finger pressed and lifted over the button on the next two frames, through the engine's input.
    void FingerTap(const engine::Button& button) {
        // The tap aims at the centre of the button as laid out now, before the two frames run.
        // Nothing here checks that the button is the one hit, so a covered or closed button shows
        // up only in what the test expects next.
        const engine::Vec2 at = engine::UiLayout::Of(button.GetGameObject(), Screen()).OnScreen().Center();
        const long long frame = game.engine.FrameCount();
        // Events are booked for frame numbers still to come: with the count at 10, the press falls
        // on frame 11 and the lift on frame 12, which the two calls below then run.
        input->PointerDownAt(frame + 1, at);
        input->PointerUpAt(frame + 2);
        game.Frame();
        game.Frame();
    }

    // The fakes outlive the game scene, whose components let go of them when it goes.
    test::FakeClashingService clashing;
    // Members are destroyed in reverse order, so the fakes have to be declared above the game for
    // it to go first.
    test::FakeLightService light;
    test::FakeTranslationService translation;
    test::GameFixture game{test::MakeStages(3), Installers(clashing, light, translation)};
    // Not owned: the engine holds the source and the scene, and both pointers stay null until
    // SetUp fills them.
    engine::ScriptedInputSource* input = nullptr;
    engine::Scene* core = nullptr;
    // Declared after the game because it is built from the game's scenes.
    engine::UiPointer pointer{game.engine.GetScenes()};
};

TEST_F(CoreLayoutTest, AStageRunsThroughTheRealButtons) {
    // The recorders listen before the first frame, so the spawn on that frame is counted too.
    test::EventRecorder<int, const game::StageConfig&> spawned(game.Stages().OnStageSpawned());
    test::EventRecorder<int> started(game.Stages().OnStageStarted());
    game::Window& menu = WindowNamed("MainMenuWindow");
    game::Window& gameplay = WindowNamed("GameplayWindow");
    game::Window& result = WindowNamed("StageFinishedWindow");

    game.Frame();  // the first stage spawns
    EXPECT_TRUE(menu.IsOpened());
    EXPECT_EQ(core->Find("CurrentStageLabel")->GetComponent<engine::TextLabel>()->Text(), "Level 1");
    Seconds(0.5f);

    FingerTap(ButtonNamed("StartButton"));
    ASSERT_EQ(started.Count(), 1u);
    EXPECT_FALSE(menu.IsOpened());
    EXPECT_TRUE(gameplay.IsOpened());
    Seconds(1.0f);

    // The windows are checked right after this call with no frame between, so they have to switch
    // within the call itself.
    game.Stages().FinishStageSuccess(0.0f);
    EXPECT_FALSE(gameplay.IsOpened());
    EXPECT_TRUE(result.IsOpened());
    EXPECT_EQ(core->Find("ResultLabel")->GetComponent<engine::TextLabel>()->Text(), "You win!");
    Seconds(0.5f);

    // Spawns are compared with the count before the tap, as the first stage has already added to
    // it.
    const std::size_t spawnsBefore = spawned.Count();
    engine::Button& proceed = ButtonNamed("ContinueButton");
    EXPECT_TRUE(pointer.TapButton(proceed, Screen())) << "the tap lands on Continue";
    EXPECT_EQ(spawned.Count(), spawnsBefore) << "but within a second of the result it is ignored";
    // Brings the time since the result to 1.1 seconds, 0.5 before the ignored tap and 0.6 after,
    // just past the second in which Continue does nothing.
    Seconds(0.6f);
    EXPECT_TRUE(pointer.TapButton(proceed, Screen()));
    ASSERT_EQ(spawned.Count(), spawnsBefore + 1);
    // Stage ids count from 0 while the label counts from 1, so stage 1 reads "Level 2".
    EXPECT_EQ(std::get<0>(spawned.Last()), 1);
    EXPECT_TRUE(menu.IsOpened());
    EXPECT_FALSE(result.IsOpened());
    EXPECT_EQ(core->Find("CurrentStageLabel")->GetComponent<engine::TextLabel>()->Text(), "Level 2");
}

TEST_F(CoreLayoutTest, AtLaunchNoClosedScreenIsEverSeen) {
    // The first spawn closes the result screen and the gameplay overlay, which were never open.
    for (int frame = 0; frame < 40; ++frame) {
        // Alpha is checked after every one of the 40 frames. A window that began visible and faded
        // out would have reached 0 by the end, so a single check there would miss it.
        game.Frame();
        for (const char* name : {"StageFinishedWindow", "GameplayWindow", "QuitGameWindow"}) {
            const auto* group = WindowNamed(name).GetGameObject().GetComponent<engine::FadingGroup>();
            ASSERT_NE(group, nullptr) << name;
            EXPECT_FLOAT_EQ(group->Alpha(), 0.0f) << name << " shows on frame " << frame;
        }
    }
}

TEST_F(CoreLayoutTest, ClosedScreensTakeNoTapsAndTheSkipOfferWaitsForASecondLoss) {
    game.Frame();
    Seconds(0.5f);
    // The hit test is asked what lies under the centre of each button. Something else or nothing
    // may be found there, as long as it is not the closed screen's own button.
    for (const char* name : {"ContinueButton", "SkipButton", "YesButton", "PrivacyButton"}) {
        engine::Button& button = ButtonNamed(name);
        const engine::Vec2 at = engine::UiLayout::Of(button.GetGameObject(), Screen()).OnScreen().Center();
        EXPECT_NE(engine::UiHitTest::FindSelectable(game.engine.GetScenes(), at, Screen()), &button) << name;
    }
    // Even stage 0 offers the skip only from its second loss in a row.
    test::EventRecorder<int> skipped(game.Stages().OnStageSkipped());
    ASSERT_TRUE(pointer.TapButton(ButtonNamed("StartButton"), Screen()));
    game.Stages().FinishStageFailure(0.0f);
    Seconds(0.5f);
    // After the first loss the result is up but the skip takes no tap; the same tap after the
    // second loss goes through.
    EXPECT_FALSE(pointer.TapButton(ButtonNamed("SkipButton"), Screen()));
    Seconds(2.0f);  // Continue takes taps a moment after the result shows
    ASSERT_TRUE(pointer.TapButton(ButtonNamed("ContinueButton"), Screen()));
    Seconds(0.5f);
    ASSERT_TRUE(pointer.TapButton(ButtonNamed("StartButton"), Screen()));
    game.Stages().FinishStageFailure(0.0f);
    Seconds(0.5f);
    EXPECT_TRUE(pointer.TapButton(ButtonNamed("SkipButton"), Screen()));
    ASSERT_EQ(skipped.Count(), 1u);
    // Skipping stage 0 moves the player on to stage 1, although it was never won.
    EXPECT_EQ(game.Stages().CurrentStageId(), 1);
}

TEST_F(CoreLayoutTest, TheBackKeyOpensAndClosesTheQuitPrompt) {
    game.Frame();
    game::Window& prompt = WindowNamed("QuitGameWindow");
    // The key is booked for the next frame, so the single frame that follows is enough to open the
    // prompt.
    input->KeyAt(game.engine.FrameCount() + 1, engine::Key::Escape);
    game.Frame();
    EXPECT_TRUE(prompt.IsOpened());
    Seconds(0.5f);
    FingerTap(ButtonNamed("NoButton"));
    EXPECT_FALSE(prompt.IsOpened());
    // Pressing the key again after No shows that the prompt can be opened a second time, and
    // leaves it open for Yes.
    input->KeyAt(game.engine.FrameCount() + 1, engine::Key::Escape);
    game.Frame();
    EXPECT_TRUE(prompt.IsOpened());
    Seconds(0.5f);
    FingerTap(ButtonNamed("YesButton"));
    EXPECT_TRUE(game.engine.GetApplication().QuitRequested());
}

// Starts from a saved game on the second stage, since the settings button is hidden on the first.
class CoreLayoutLaterStage : public CoreLayoutTest {
protected:
    void SetUp() override {
        // The saved stage has to be stored before the base SetUp, which composes the game and with
        // it the stages that read it.
        game.prefsStore->SetInt("CurrentStage", 1);
        CoreLayoutTest::SetUp();
    }
};

TEST_F(CoreLayoutLaterStage, SettingsOpenFromTheMenuAndTheBackKeyClosesThemWithoutThePrompt) {
    // The opener only reports success, so no browser starts during the test; the application still
    // lists the address it was asked to open.
    game.engine.GetApplication().SetUrlOpener([](const std::string&) { return true; });
    game.Frame();
    Seconds(0.5f);
    game::Window& settings = WindowNamed("SettingsWindow");
    game::Window& prompt = WindowNamed("QuitGameWindow");
    FingerTap(ButtonNamed("SettingsButton"));
    ASSERT_TRUE(settings.IsOpened());
    Seconds(0.5f);
    FingerTap(ButtonNamed("PrivacyButton"));
    ASSERT_EQ(game.engine.GetApplication().OpenedUrls().size(), 1u);
    EXPECT_NE(game.engine.GetApplication().OpenedUrls()[0].find("/website-privacy-policy/"),
              std::string::npos);
    // One press has to do one thing: it closes the settings and must not also reach the quit
    // prompt, which the same key opens from the menu.
    input->KeyAt(game.engine.FrameCount() + 1, engine::Key::Escape);
    game.Frame();
    EXPECT_FALSE(settings.IsOpened());
    EXPECT_FALSE(prompt.IsOpened());
}

TEST_F(CoreLayoutTest, TheSettingsButtonIsHiddenOnTheFirstStage) {
    game.Frame();
    Seconds(0.5f);
    // The tap does not land on the button at all, which is more than a tap that lands and is
    // ignored.
    EXPECT_FALSE(pointer.TapButton(ButtonNamed("SettingsButton"), Screen()));
    EXPECT_FALSE(WindowNamed("SettingsWindow").IsOpened());
}

}  // namespace

namespace {

TEST(CoreLayoutWithContent, TheAuthoredGameSceneComposesWithItsInterfaceAndPlaysAStage) {
    engine::Engine engine;
    // Preferences kept in memory start empty, so the game begins on its first stage and leaves
    // nothing stored on the machine.
    engine.SetPrefs(std::make_unique<engine::MemoryPrefs>());
    engine.GetApplication().SetUrlOpener([](const std::string&) { return true; });
    // The capture starts before the content is registered and the game started, so messages logged
    // while the interface is composed are caught.
    engine::LogCapture logs;
    content::RegisterAll(engine);
    game::Game game(engine, CROWDLIGHT_CONTENT_DIR);
    game.SetLayoutBuilder(content::BuildCoreLayout);
    ASSERT_TRUE(game.Start());
    // One second of frames lets the authored scene finish composing and the menu open before
    // either is checked.
    for (int i = 0; i < 60; ++i)
        engine.Frame(1.0f / 60.0f);
    ASSERT_TRUE(game.IsComposed());
    EXPECT_FALSE(logs.Contains("no Window")) << "every window controller found its window";
    EXPECT_FALSE(logs.Contains("no Button"));
    engine::Scene* core = engine.GetScenes().GetSceneByName(game::Game::kCoreSceneName);
    ASSERT_NE(core, nullptr);
    EXPECT_TRUE(core->Find("MainMenuWindow")->GetComponent<game::Window>()->IsOpened());

    const engine::Vec2 screen(static_cast<float>(engine.GetInput().ScreenWidth()),
                              static_cast<float>(engine.GetInput().ScreenHeight()));
    engine::UiPointer pointer(engine.GetScenes());
    ASSERT_TRUE(pointer.TapButton(*core->Find("StartButton")->GetComponent<engine::Button>(), screen));
    // The service comes from the game's own container, so the check reads the very stages that the
    // Start button drives.
    auto* stages = game.GetContainer()->Resolve<game::IStagesService>();
    ASSERT_NE(stages, nullptr);
    EXPECT_TRUE(stages->IsStagePlaying());
    // The stage is playing as soon as the button is tapped; one more frame runs before the
    // gameplay window is checked.
    engine.Frame(1.0f / 60.0f);
    EXPECT_TRUE(core->Find("GameplayWindow")->GetComponent<game::Window>()->IsOpened());
}

}  // namespace
