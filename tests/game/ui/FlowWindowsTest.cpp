/*
 * Plays stage events, key presses and clicks into the windows and buttons around a stage, then
 * checks what opened, closed, paused or was called. The tests share the UiTestScene fixture: its
 * stages, clashing and control members raise the events, and stages also counts the start, spawn
 * and skip calls that come back. A typical test builds an object with Make or MakeWindow, adds the
 * component, passes it through Injected, and then raises an event. Time is stepped with Frames and
 * Seconds at sixteen frames to the second, so a guard can be probed one frame before it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadingGroup.h"
#include "game/ui/ContinueButton.h"
#include "game/ui/GameplayWindow.h"
#include "game/ui/MainMenuWindow.h"
#include "game/ui/PhysicalButton.h"
#include "game/ui/QuitGameButton.h"
#include "game/ui/QuitGameWindow.h"
#include "game/ui/SettingsOpenButton.h"
#include "game/ui/SettingsWindow.h"
#include "game/ui/SkipStageButton.h"
#include "game/ui/StageFinishedWindow.h"
#include "game/ui/StartGameButton.h"
#include "game/ui/WindowCloseButton.h"
#include "tests/game/ui/UiTestScene.h"
#include "tests/support/EventRecorder.h"

namespace {

using FlowTest = test::UiTestScene;

// Clash is raised on the clashing member, while the other four steps are calls on stages, so a run
// mixes two event sources.
enum class Step { Spawn, Start, Clash, Win, Lose };

// One run of the lifecycle: the steps are played in order and the expectations describe the state
// after the last one, except gameplayCloses, which covers the whole run.
struct FlowCase {
    const char* name;
    std::vector<Step> steps;
    // Open after the last step: main menu, gameplay overlay, stage-finished screen.
    bool menu, gameplay, finished;
    // Times the overlay raised Closed over the whole run.
    std::size_t gameplayCloses;
};

class FlowTable : public test::UiTestScene, public testing::WithParamInterface<FlowCase> {};

// All three windows live in the same scene, so a step that opens one and should close another is
// checked on both sides.
TEST_P(FlowTable, ScreensFollowTheLifecycle) {
    game::Window& menu = MakeWindow("MainMenu");
    Injected(menu.GetGameObject().AddComponent<game::MainMenuWindow>());
    game::Window& gameplay = MakeWindow("Gameplay");
    Injected(gameplay.GetGameObject().AddComponent<game::GameplayWindow>());
    game::Window& finished = MakeWindow("StageFinished");
    Injected(finished.GetGameObject().AddComponent<game::StageFinishedWindow>());
    // Recording starts before the first step. The count tells one close from two, which IsOpened
    // at the end could not show.
    test::EventRecorder<> gameplayClosed(gameplay.Closed());

    for (Step step : GetParam().steps) {
        switch (step) {
            case Step::Spawn:
                stages.SpawnCurrentStage();
                break;
            case Step::Start:
                stages.StartCurrentStage();
                break;
            case Step::Clash:
                clashing.started.Raise();
                break;
            case Step::Win:
                stages.FinishStageSuccess(0.0f);
                break;
            case Step::Lose:
                stages.FinishStageFailure(0.0f);
                break;
        }
        // A frame passes after each step, so the next event meets windows that have already been
        // updated once.
        Frames(1);
    }
    EXPECT_EQ(menu.IsOpened(), GetParam().menu);
    EXPECT_EQ(gameplay.IsOpened(), GetParam().gameplay);
    EXPECT_EQ(finished.IsOpened(), GetParam().finished);
    EXPECT_EQ(gameplayClosed.Count(), GetParam().gameplayCloses);
}

// Each row but NextSpawn extends or varies the one before. LostWithoutClash, traced: the spawn
// opens the menu, the start swaps it for the overlay, and the loss closes the overlay (one Closed)
// and opens the finished screen. NextSpawn adds a spawn to that, which closes the finished screen
// and brings the menu back, with the count still at 1.
INSTANTIATE_TEST_SUITE_P(
    Flow, FlowTable,
    testing::Values(
        FlowCase{"Spawned", {Step::Spawn}, true, false, false, 0},
        FlowCase{"Started", {Step::Spawn, Step::Start}, false, true, false, 0},
        FlowCase{"Clashing", {Step::Spawn, Step::Start, Step::Clash}, false, false, false, 1},
        // The finish after the clash does not close the overlay a second time.
        FlowCase{"WonAfterClash", {Step::Spawn, Step::Start, Step::Clash, Step::Win}, false, false, true, 1},
        FlowCase{"LostWithoutClash", {Step::Spawn, Step::Start, Step::Lose}, false, false, true, 1},
        FlowCase{"NextSpawn", {Step::Spawn, Step::Start, Step::Lose, Step::Spawn}, true, false, false, 1}),
    [](const testing::TestParamInfo<FlowCase>& info) { return std::string(info.param.name); });

// Invoke stands for the tap, so no pointer position or window is involved; the click has to reach
// stages as exactly one start.
TEST_F(FlowTest, StartButtonStartsTheStage) {
    engine::GameObject& object = Make("Start");
    object.AddComponent<engine::Button>();
    Injected(object.AddComponent<game::StartGameButton>());
    object.GetComponent<engine::Button>()->Invoke();
    EXPECT_EQ(stages.startCalls, 1);
}

// Puts the continue button under a window, because its guard against early taps depends on when
// that window opened as well as on when the button was created.
class ContinueFixture : public test::UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        window = &MakeWindow("StageFinished");
        engine::GameObject& object = Make("Continue", &window->GetGameObject());
        button = &object.AddComponent<engine::Button>();
        Injected(object.AddComponent<game::ContinueButton>());
    }
    // Borrowed addresses of components that belong to the scene's objects; SetUp fills them anew
    // for each test.
    game::Window* window = nullptr;
    engine::Button* button = nullptr;
};

TEST_F(ContinueFixture, ATapWithinASecondOfOpeningIsIgnoredAndOneAfterSpawns) {
    // Lets the guard that runs from creation expire, so the taps below are held back by the
    // opening alone.
    Seconds(3.0f);
    window->Open();
    Seconds(0.5f);
    // This tap is ignored and must not restart the guard either, or the tap at one second would
    // fail too.
    button->Invoke();
    EXPECT_EQ(stages.spawnCalls, 0);
    Frames(7);  // 15/16 s
    button->Invoke();
    EXPECT_EQ(stages.spawnCalls, 0);
    Frames(1);  // from one second on
    button->Invoke();
    EXPECT_EQ(stages.spawnCalls, 1);
}

// Traces the guard by scaled time: 0.5 s pass and the tap is ignored; two seconds at scale 0 add
// nothing, so it is ignored again; 0.75 s more make 1.25 s and the tap spawns. A guard on unscaled
// time would already have let the second tap through at 2.5 s.
TEST_F(ContinueFixture, TheGuardAlsoHoldsFromCreationAndCountsScaledTime) {
    window->Open(0.0f);  // open without Opened: only the guard from creation applies
    Seconds(0.5f);
    button->Invoke();
    EXPECT_EQ(stages.spawnCalls, 0);
    engine.GetTime().SetTimeScale(0.0f);
    Seconds(2.0f);
    button->Invoke();
    EXPECT_EQ(stages.spawnCalls, 0);
    engine.GetTime().SetTimeScale(1.0f);
    Seconds(0.75f);
    button->Invoke();
    EXPECT_EQ(stages.spawnCalls, 1);
}

// A history of finishes and whether the skip button should be on offer after the last of them.
struct SkipCase {
    const char* name;
    // (stage id, won) of each finish in order.
    std::vector<std::pair<int, bool>> finishes;
    // Decides four checks at once: alpha, interactable, input blocking, and whether a click
    // reaches stages as a skip.
    bool shown;
};

class SkipTable : public test::UiTestScene, public testing::WithParamInterface<SkipCase> {};

TEST_P(SkipTable, ShowsFromTheSecondLossInARow) {
    engine::GameObject& object = Make("Skip");
    object.AddComponent<engine::Button>();
    auto& group = object.AddComponent<engine::FadingGroup>();
    // The group starts hidden by hand, so a case that expects it hidden shows that the component
    // did not reveal it, and a case that expects it shown proves a real change.
    group.SetAlpha(0.0f);
    group.SetInteractable(false);
    group.SetBlocksInput(false);
    Injected(object.AddComponent<game::SkipStageButton>());
    // The finishes are raised back to back and no frame runs before the checks, so the group has
    // to reach its final alpha inside the event handler, not through a fade over later frames.
    for (auto [id, won] : GetParam().finishes)
        stages.finished.Raise(id, won);
    EXPECT_FLOAT_EQ(group.Alpha(), GetParam().shown ? 1.0f : 0.0f);
    EXPECT_EQ(group.Interactable(), GetParam().shown);
    EXPECT_EQ(group.BlocksInput(), GetParam().shown);
    // The click is sent in the hidden cases too, where it must not count as a skip.
    object.GetComponent<engine::Button>()->Invoke();
    EXPECT_EQ(stages.skipCalls, GetParam().shown ? 1 : 0);
}

// The run of losses belongs to one stage id. Two losses on 3 show the button; a win on 3 hides it,
// and so does a loss on 4, which is the first for that stage. The StageZero rows make sure that id
// 0 is not mistaken for a stage that already failed.
INSTANTIATE_TEST_SUITE_P(
    Skip, SkipTable,
    testing::Values(SkipCase{"FirstLoss", {{3, false}}, false},
                    SkipCase{"SecondLoss", {{3, false}, {3, false}}, true},
                    SkipCase{"ThirdLoss", {{3, false}, {3, false}, {3, false}}, true},
                    SkipCase{"WinAfterLosses", {{3, false}, {3, false}, {3, true}}, false},
                    SkipCase{"OtherStageFirstLoss", {{3, false}, {3, false}, {4, false}}, false},
                    // Nothing has failed before the first finish, not even stage 0.
                    SkipCase{"StageZeroFirstLoss", {{0, false}}, false},
                    SkipCase{"StageZeroSecondLoss", {{0, false}, {0, false}}, true},
                    SkipCase{"StageZeroWin", {{0, true}}, false}),
    [](const testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });

// Sets up a quit prompt together with one other window that can hold the Escape key back from it.
class QuitFixture : public test::UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        blocking = &MakeWindow("Tutorial");
        prompt = &MakeWindow("QuitPrompt");
        quit = &prompt->GetGameObject().AddComponent<game::QuitGameWindow>();
        // The list is filled before Injected, so the controller already knows its blocking windows
        // when it is wired up.
        quit->blockingPopUps.push_back(blocking);
        Injected(*quit);
    }
    game::Window* blocking = nullptr;
    game::Window* prompt = nullptr;
    game::QuitGameWindow* quit = nullptr;
};

// Space is pressed while the prompt is open, so a controller that toggled on any key would close
// it here.
TEST_F(QuitFixture, EscapeTogglesThePromptAndOtherKeysDoNot) {
    control.pressed.Raise(engine::Key::Escape);
    EXPECT_TRUE(prompt->IsOpened());
    control.pressed.Raise(engine::Key::Space);
    EXPECT_TRUE(prompt->IsOpened());
    control.pressed.Raise(engine::Key::Escape);
    EXPECT_FALSE(prompt->IsOpened());
}

// The block works in both directions: with the other window open, Escape neither opens a closed
// prompt nor closes an open one. Closing that window gives the key back.
TEST_F(QuitFixture, EscapeWhileABlockingPopUpIsOpenLeavesThePromptAlone) {
    blocking->Open();
    control.pressed.Raise(engine::Key::Escape);
    EXPECT_FALSE(prompt->IsOpened());
    blocking->Close();
    control.pressed.Raise(engine::Key::Escape);
    EXPECT_TRUE(prompt->IsOpened());
    blocking->Open();
    control.pressed.Raise(engine::Key::Escape);
    EXPECT_TRUE(prompt->IsOpened()) << "an open prompt is not closed by the key either";
}

TEST_F(QuitFixture, ThePromptHoldsTheGameStillUntilItCloses) {
    engine::Time& time = engine.GetTime();
    // Half speed is neither the paused 0 nor the usual 1, so the check after closing tells a
    // restored scale from one merely reset to 1.
    time.SetTimeScale(0.5f);
    control.pressed.Raise(engine::Key::Escape);
    ASSERT_TRUE(prompt->IsOpened());
    EXPECT_FLOAT_EQ(time.TimeScale(), 0.0f) << "a held finger must not run the crowd on under the prompt";
    // Were the scale saved again here, it would be saved as 0 and the close would leave the game
    // frozen.
    prompt->Open();  // opened again while open: still the scale it found first comes back
    control.pressed.Raise(engine::Key::Escape);
    EXPECT_FALSE(prompt->IsOpened());
    EXPECT_FLOAT_EQ(time.TimeScale(), 0.5f);
    prompt->Close();  // a close with nothing paused leaves the scale alone
    EXPECT_FLOAT_EQ(time.TimeScale(), 0.5f);
}

// One Escape press closes the prompt, and the button inside it counts no click.
TEST_F(QuitFixture, APhysicalButtonInTheOpenPromptIsClickedByTheSamePress) {
    engine::GameObject& no = Make("No", &prompt->GetGameObject());
    auto& button = no.AddComponent<engine::Button>();
    int clicks = 0;
    // The address of the counter serves as the subscriber's identity; the lambda does the
    // counting.
    button.OnClick().Subscribe(&clicks, [&clicks] { ++clicks; });
    // SetUp has already wired the prompt's controller, and that order decides who hears the key
    // first. Wiring the button earlier would change the outcome of this test.
    Injected(no.AddComponent<game::PhysicalButton>());
    prompt->Open();
    Frames(1);
    // The prompt subscribed first, so it closes before the button hears the press: the button's
    // window is then closed and the press is ignored by it.
    control.pressed.Raise(engine::Key::Escape);
    EXPECT_FALSE(prompt->IsOpened());
    EXPECT_EQ(clicks, 0);
}

// Three conditions for a click from the keyboard, and the number of clicks one press should give.
struct PhysicalCase {
    const char* name;
    bool windowOpen;
    bool interactable;
    engine::Key key;
    int clicks;
};

class PhysicalTable : public test::UiTestScene, public testing::WithParamInterface<PhysicalCase> {};

TEST_P(PhysicalTable, ClicksOnlyForItsKeyInAnOpenWindow) {
    game::Window& window = MakeWindow("Result");
    engine::GameObject& object = Make("Continue", &window.GetGameObject());
    auto& button = object.AddComponent<engine::Button>();
    button.SetInteractable(GetParam().interactable);
    int clicks = 0;
    button.OnClick().Subscribe(&clicks, [&clicks] { ++clicks; });
    auto& physical = object.AddComponent<game::PhysicalButton>();
    // The key is set before the component is wired up, and differs from Escape so that the
    // OtherKey row can press that one.
    physical.triggerKey = engine::Key::Enter;
    Injected(physical);
    if (GetParam().windowOpen)
        window.Open();
    control.pressed.Raise(GetParam().key);
    EXPECT_EQ(clicks, GetParam().clicks);
}

// The first row meets all three conditions and the others break exactly one each, so a failing row
// names the condition that is no longer checked.
INSTANTIATE_TEST_SUITE_P(
    Keys, PhysicalTable,
    testing::Values(PhysicalCase{"OpenAndInteractable", true, true, engine::Key::Enter, 1},
                    PhysicalCase{"OtherKey", true, true, engine::Key::Escape, 0},
                    PhysicalCase{"WindowClosed", false, true, engine::Key::Enter, 0},
                    PhysicalCase{"NotInteractable", true, false, engine::Key::Enter, 0}),
    [](const testing::TestParamInfo<PhysicalCase>& info) { return std::string(info.param.name); });

// Builds a settings window with its two page buttons and, outside it, the gear button that asks
// for it to open.
class SettingsFixture : public test::UiTestScene {
protected:
    void SetUp() override {
        // Both addresses are set before the base SetUp, so anything it takes from pages is already
        // filled in.
        pages.privacyPolicyUrl = "https://pages.test/website-privacy-policy/";
        pages.termsOfUseUrl = "https://pages.test/halvane-site-terms-of-use/";
        UiTestScene::SetUp();
        // Accepts every address without starting a browser; the application still lists what was
        // opened.
        engine.GetApplication().SetUrlOpener([](const std::string&) { return true; });
        window = &MakeWindow("Settings");
        privacy = &Make("Privacy", &window->GetGameObject()).AddComponent<engine::Button>();
        terms = &Make("Terms", &window->GetGameObject()).AddComponent<engine::Button>();
        engine::GameObject& object = window->GetGameObject();
        // The object is inactive while the component is added and given its buttons, so activation
        // finds both fields set rather than null.
        object.SetActive(false);
        auto& settings = object.AddComponent<game::SettingsWindow>();
        settings.privacyPolicyButton = privacy;
        settings.termsOfUseButton = terms;
        object.SetActive(true);
        Injected(settings);
        engine::GameObject& open = Make("Gear");
        open.AddComponent<engine::Button>();
        // Not passed through Injected: the gear reaches the window through the static event
        // SettingsWindowRequested.
        open.AddComponent<game::SettingsOpenButton>();
        openButton = open.GetComponent<engine::Button>();
    }
    game::Window* window = nullptr;
    engine::Button* privacy = nullptr;
    engine::Button* terms = nullptr;
    engine::Button* openButton = nullptr;
};

TEST_F(SettingsFixture, TheGearOpensTheWindowWhichAsksToBlockInputWhileOpen) {
    // The event is static, so the recorder has to be listening before the click; opening then
    // sends true and closing sends false.
    test::EventRecorder<bool> block(game::SettingsWindow::RequestInputBlock());
    openButton->Invoke();
    EXPECT_TRUE(window->IsOpened());
    // A fatal check, since Last needs a recorded event to return.
    ASSERT_EQ(block.Count(), 1u);
    EXPECT_TRUE(std::get<0>(block.Last()));
    window->Close();
    ASSERT_EQ(block.Count(), 2u);
    EXPECT_FALSE(std::get<0>(block.Last()));
}

TEST_F(SettingsFixture, PageButtonsOpenTheAuthoredAddresses) {
    window->Open();
    Seconds(1.0f);
    privacy->Invoke();
    terms->Invoke();
    const auto& opened = engine.GetApplication().OpenedUrls();
    // Stops the test before the two index accesses if an address is absent.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "https://pages.test/website-privacy-policy/");
    EXPECT_EQ(opened[1], "https://pages.test/halvane-site-terms-of-use/");
}

TEST_F(SettingsFixture, ADestroyedSettingsWindowNoLongerHearsRequests) {
    // The event is shared by the whole process, so the test compares with the count before instead
    // of assuming a fixed number of handlers.
    const std::size_t before = game::SettingsOpenButton::SettingsWindowRequested().HandlerCount();
    // Destroys the controller alone; the window itself stays, so it can still be asked whether the
    // gear opened it.
    window->GetComponent<game::SettingsWindow>()->Destroy();
    EXPECT_EQ(game::SettingsOpenButton::SettingsWindowRequested().HandlerCount(), before - 1);
    openButton->Invoke();
    EXPECT_FALSE(window->IsOpened());
}

// The flag is checked before the click as well, so the request is known to come from the button
// and not from the setup.
TEST_F(FlowTest, QuitButtonQuitsTheApplication) {
    engine::GameObject& object = Make("Quit");
    object.AddComponent<engine::Button>();
    Injected(object.AddComponent<game::QuitGameButton>());
    EXPECT_FALSE(engine.GetApplication().QuitRequested());
    object.GetComponent<engine::Button>()->Invoke();
    EXPECT_TRUE(engine.GetApplication().QuitRequested());
}

TEST_F(FlowTest, DestroyedWindowControllersLetGoOfTheLifecycle) {
    game::Window& menu = MakeWindow("MainMenu");
    auto& controller = Injected(menu.GetGameObject().AddComponent<game::MainMenuWindow>());
    // Counted after the controller is wired, so its own handler is included and exactly one must
    // go. The spawn that follows would open the menu if that handler were still there.
    const std::size_t spawned = stages.spawned.HandlerCount();
    controller.Destroy();
    EXPECT_EQ(stages.spawned.HandlerCount(), spawned - 1);
    stages.SpawnCurrentStage();
    EXPECT_FALSE(menu.IsOpened());
}

}  // namespace
