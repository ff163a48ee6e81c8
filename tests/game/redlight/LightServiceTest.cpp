/*
 * Checks the red light sequence on simulated time, from the gate row that triggers it to the "GO!"
 * that ends it. The pure rules for blinking, counting rows and warning digits are tested from
 * tables first; the rest runs the real service in a container over fake gates, movement, stages
 * and player loop. A test composes the container, adds the views if it needs them, spawns a stage
 * with its list of row counts, then places the mover and ticks. With the default settings "STOP!"
 * comes two seconds after the trigger, the red phase lasts from three to six seconds and "GO!"
 * falls at its end. The fixture stamps these events with game time, and the tests measure from the
 * stamp of the first blink.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/render/Assets.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/frame/Game.h"
#include "game/redlight/LightConfig.h"
#include "game/redlight/LightRules.h"
#include "game/redlight/LightService.h"
#include "game/redlight/LightTextView.h"
#include "game/redlight/LightView.h"
#include "game/redlight/SniperConfig.h"
#include "game/ui/CurrentLightTextView.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/TableInstaller.h"
#include "tests/support/fakes/FakeGateService.h"
#include "tests/support/fakes/FakeMovementService.h"
#include "tests/support/fakes/FakePlayerLoop.h"
#include "tests/support/fakes/FakeStagesService.h"
#include "tests/support/fakes/FakeTranslationService.h"

namespace {

using game::LightService;

// Short enough to place each moment within a hundredth of a second; the slack below allows for the
// frame on which an event is noticed.
constexpr float kDt = 0.01f;
// One frame's worth of slack on every moment of the sequence.
constexpr double kSlack = 1.5 * kDt;

struct BlinkCase {
    float timer;
    float expected;
};

class BlinkStep : public testing::TestWithParam<BlinkCase> {};

TEST_P(BlinkStep, RisesForAFifthOfASecondAndFallsBackAtTheDefaultSpeed) {
    EXPECT_NEAR(game::light::BlinkStep(GetParam().timer, 5.0f), GetParam().expected, 1e-5f);
}

// At speed 5 the rise takes 0.2 s and the fall another 0.2 s, so the pattern repeats every 0.4 s.
// A timer of 1.9 is four full periods plus 0.3 s, which is half way down: 0.5.
INSTANTIATE_TEST_SUITE_P(Table, BlinkStep,
                         testing::Values(BlinkCase{0.0f, 0.0f}, BlinkCase{0.1f, 0.5f}, BlinkCase{0.2f, 1.0f},
                                         BlinkCase{0.3f, 0.5f}, BlinkCase{0.4f, 0.0f}, BlinkCase{0.6f, 1.0f},
                                         BlinkCase{1.9f, 0.5f}));

TEST(RowsPassed, CountsRowsStrictlyBelowTheMover) {
    const std::vector<float> rows{10, 20, 30};
    EXPECT_EQ(game::light::RowsPassed(rows, 0.0f), 0);
    // A mover standing exactly on a row has not passed it yet; 10.01 has.
    EXPECT_EQ(game::light::RowsPassed(rows, 10.0f), 0);
    EXPECT_EQ(game::light::RowsPassed(rows, 10.01f), 1);
    EXPECT_EQ(game::light::RowsPassed(rows, 99.0f), 3);
}

struct DigitCase {
    float timer, warning;
    int digit;
};

class WarningDigit : public testing::TestWithParam<DigitCase> {};

TEST_P(WarningDigit, ThreeTwoOneShareTheWarningEvenlyAndZeroOutsideIt) {
    EXPECT_EQ(game::light::WarningDigit(GetParam().timer, GetParam().warning), GetParam().digit);
}

// A warning of 2 s gives each digit two thirds of a second, so 0.66 still reads 3, 0.67 reads 2
// and 1.34 reads 1. Reaching the end gives 0, as does a warning of no length, while a timer below
// zero still reads 3.
INSTANTIATE_TEST_SUITE_P(Cases, WarningDigit,
                         testing::Values(DigitCase{0.0f, 2.0f, 3}, DigitCase{0.66f, 2.0f, 3},
                                         DigitCase{0.67f, 2.0f, 2}, DigitCase{1.34f, 2.0f, 1},
                                         DigitCase{1.99f, 2.0f, 1}, DigitCase{2.0f, 2.0f, 0},
                                         DigitCase{0.5f, 3.0f, 3}, DigitCase{1.0f, 3.0f, 2},
                                         DigitCase{0.0f, 0.0f, 0}, DigitCase{-1.0f, 2.0f, 3}));

/// What happened when, in game seconds.
struct Moments {
    // Spawns and finishes raise the end event too, so `end` holds more than the "GO!" moments;
    // tests clear it or compare its size with an earlier one.
    std::vector<double> blinking, stop, end;
};

class LightFixture : public testing::Test {
protected:
    // Must run before anything else in a test, as the service and the gates do not exist until
    // then. With the default rows, row n stands at z = 10n.
    void Compose(std::vector<float> rowZs = {10, 20, 30, 40, 50, 60}) {
        gates = std::make_unique<test::FakeGateService>(engine, rowZs);
        movement = std::make_unique<test::FakeMovementService>(engine, engine::Vec3{0.0f, 0.0f, 100.0f});
        assets.Register("TrafficLight", material);
        game::Game::BindFacilities(container, engine);
        container.BindInstance<game::IPlayerLoop>(loop);
        container.BindInstance<game::IStagesService>(stages);
        container.BindInstance<game::IGateService>(*gates);
        container.BindInstance<game::IMovementService>(*movement);
        container.BindInstance(sniperConfig);
        // Texts that a test has set beforehand are kept, which is how the language test brings its
        // own words.
        if (translation.texts.empty())
            translation.texts = {{"STOP", "STOP!"}, {"GO", "GO!"}};
        container.BindInstance<game::ITranslationService>(translation);
        container.Install(*installer);
        ASSERT_TRUE(container.Compose());
        service = container.Resolve<LightService>();
        ASSERT_NE(service, nullptr);
        // The interface must resolve to the same object, or the views would listen to another
        // service than the one the test watches.
        EXPECT_EQ(static_cast<game::ILightService*>(service), container.Resolve<game::ILightService>());
        service->OnStartBlinking().Subscribe(this, [this] { moments.blinking.push_back(Now()); });
        service->OnTriggerRedLight().Subscribe(this, [this] { moments.stop.push_back(Now()); });
        service->OnEndRedLight().Subscribe(this, [this] { moments.end.push_back(Now()); });
    }
    /// A pop-up and a light image in the interface, injected like scene components are.
    void AddViews() {
        // Call only after Compose, since the views get their dependencies from the composed
        // container.
        engine::GameObject& textObject = engine.GetScenes().CreateGameObject("LightText");
        label = &textObject.AddComponent<engine::TextLabel>();
        textView = &textObject.AddComponent<game::LightTextView>();
        ASSERT_TRUE(container.Inject(*textView));
        engine::GameObject& imageObject = engine.GetScenes().CreateGameObject("LightImage");
        image = &imageObject.AddComponent<engine::Image>();
        lightView = &imageObject.AddComponent<game::LightView>();
        ASSERT_TRUE(container.Inject(*lightView));
    }
    // The counts are put in place before the spawn announces the stage, and the mover goes back to
    // the start first so that no row counts as passed when the stage begins.
    void Spawn(std::vector<int> counts) {
        stages.stage.gateCountsUntilRedLight = std::move(counts);
        movement->MoveTo(0.0f);
        stages.SpawnCurrentStage();
    }
    // The cast lets this const method reach the engine's clock, which it only reads.
    double Now() const { return const_cast<engine::Engine&>(engine).GetTime().GameTime(); }
    // The clock moves on before the loop's update is raised, so handlers of that update see the
    // time of the current frame.
    void Tick() {
        engine.Frame(kDt);
        loop.update.Raise();
    }
    // Rounds instead of truncating, because the float quotient can fall just short of a whole
    // number and lose a tick; 0.5 s is 50 ticks.
    void RunFor(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kDt));
        for (int i = 0; i < frames; ++i)
            Tick();
    }

    // Declared first because the members below are built from it, and so that it is destroyed
    // after them.
    engine::Engine engine;
    engine::Assets& assets = engine.GetAssets();
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("TrafficLight");
    test::FakePlayerLoop loop;
    test::FakeStagesService stages{test::FakeStagesService::Finishing::AnnounceOnce};
    std::unique_ptr<test::FakeGateService> gates;
    std::unique_ptr<test::FakeMovementService> movement;
    game::SniperConfig sniperConfig;
    test::FakeTranslationService translation;
    std::unique_ptr<engine::RecordInstaller<game::LightConfig>> installer =
        test::TableInstaller<game::LightConfig>("LightInstaller");
    // Holds references to the fakes above, so it is declared after them and destroyed before them.
    engine::Container container;
    LightService* service = nullptr;
    Moments moments;
    engine::TextLabel* label = nullptr;
    game::LightTextView* textView = nullptr;
    engine::Image* image = nullptr;
    game::LightView* lightView = nullptr;
};

TEST_F(LightFixture, DefaultTimelineBlinksFromTheRowStopsAtTwoHoldsRedFromThreeToSixAndGoesAtSix) {
    Compose();
    AddViews();
    Spawn({2});
    test::EventRecorder<float> blink(service->OnBlinkLight());
    // Drops the end event raised by the spawn, so the single one counted at the bottom is the
    // "GO!".
    moments = {};
    movement->MoveTo(15.0f);  // one row passed: not listed
    RunFor(0.1f);
    EXPECT_TRUE(moments.blinking.empty());

    // Rows 10 and 20 are now behind the mover, which makes the listed count of two.
    movement->MoveTo(25.0f);
    Tick();
    ASSERT_EQ(moments.blinking.size(), 1u);
    const double t0 = moments.blinking[0];
    EXPECT_TRUE(service->IsBlinking());
    ASSERT_GE(blink.Count(), 1u);
    EXPECT_FLOAT_EQ(std::get<0>(blink.Calls()[0]), 0.0f);  // the first blink step of a sequence

    double redFrom = -1.0, redTo = -1.0;
    std::string textAtStop;
    engine::Color colorAtStop;
    std::size_t blinksBeforeStop = 0;
    // Runs a second past the expected end, so that a repeated stop or end would be counted too.
    while (Now() - t0 < 7.0) {
        // The state before and after each tick is compared to catch the frame on which red begins
        // and ends.
        const bool wasRed = service->isRedLight();
        const std::size_t stops = moments.stop.size();
        Tick();
        // The label and the blink count are read on the very frame of the stop, because the
        // pop-up's text and colour change again at "GO!".
        if (moments.stop.size() != stops) {
            textAtStop = label->Text();
            colorAtStop = label->GetColor();
            blinksBeforeStop = blink.Count();
        }
        if (!wasRed && service->isRedLight())
            redFrom = Now();
        if (wasRed && !service->isRedLight())
            redTo = Now();
        if (service->isRedLight()) {
            ASSERT_FLOAT_EQ(stages.progress.back(), 1.0f) << "progress during red at " << Now() - t0;
        }
    }
    ASSERT_EQ(moments.stop.size(), 1u);
    EXPECT_NEAR(moments.stop[0] - t0, 2.0, kSlack);
    EXPECT_EQ(textAtStop, "STOP!");
    EXPECT_EQ(colorAtStop, game::LightConfig{}.red);
    // The count taken on the stop frame includes the blink raised by the stop itself, so the last
    // call up to there has to be the 0.
    EXPECT_FLOAT_EQ(std::get<0>(blink.Calls()[blinksBeforeStop - 1]), 0.0f);  // "STOP!" blinks 0 once
    EXPECT_EQ(blink.Count(), blinksBeforeStop);                               // and then no more
    EXPECT_NEAR(redFrom - t0, 3.0, kSlack);
    EXPECT_NEAR(redTo - t0, 6.0, kSlack);
    ASSERT_EQ(moments.end.size(), 1u);
    EXPECT_NEAR(moments.end[0] - t0, 6.0, kSlack);
    EXPECT_EQ(label->Text(), "GO!");
    EXPECT_EQ(label->GetColor(), game::LightConfig{}.green);
    EXPECT_EQ(service->CompletedRedLights(), 1);
}

TEST_F(LightFixture, TheCountdownDigitsComeAcrossTheWarningAndGoIsToldOnlyWhenTheRedLightEnds) {
    Compose();
    AddViews();
    Spawn({1});
    std::vector<std::pair<int, double>> digits;
    service->OnWarningDigit().Subscribe(this, [&](int d) { digits.emplace_back(d, Now()); });
    std::vector<double> goes;
    service->OnGo().Subscribe(this, [&] { goes.push_back(Now()); });
    movement->MoveTo(11.0f);
    Tick();
    ASSERT_EQ(moments.blinking.size(), 1u);
    // The first digit is told on the frame the blinking starts, so both are measured from the same
    // moment.
    const double t0 = moments.blinking[0];
    RunFor(7.0f);
    ASSERT_EQ(digits.size(), 4u);
    // The 2 s warning is cut into thirds for 3, 2 and 1, and the closing 0 arrives together with
    // the stop.
    const double expected[] = {0.0, 2.0 / 3.0, 4.0 / 3.0, 2.0};
    for (std::size_t i = 0; i < digits.size(); ++i) {
        EXPECT_EQ(digits[i].first, 3 - static_cast<int>(i));
        EXPECT_NEAR(digits[i].second - t0, expected[i], kSlack) << "digit " << digits[i].first;
    }
    ASSERT_EQ(goes.size(), 1u);
    EXPECT_NEAR(goes[0] - t0, 6.0, kSlack);

    // A stage that ends during the red light and the next spawn end it without a "GO!".
    movement->MoveTo(0.0f);
    Spawn({1});
    movement->MoveTo(11.0f);
    Tick();
    // 3.5 s after the trigger lies inside the red phase, which lasts from three to six.
    RunFor(3.5f);
    ASSERT_TRUE(service->isRedLight());
    stages.Finish(false);
    Spawn({1});
    // Together with the 3.5 s before, this goes past the sixth second, where the abandoned
    // sequence would have told its "GO!".
    RunFor(4.0f);
    EXPECT_EQ(goes.size(), 1u);
}

TEST_F(LightFixture, ProgressIsZeroAtGoAndNothingIsReportedAfterTheLastRedLight) {
    Compose();
    Spawn({1});
    movement->MoveTo(12.0f);
    Tick();
    RunFor(5.9f);
    EXPECT_TRUE(service->isRedLight());
    // Leaves only the reports from the last tenth of a second of red onwards.
    stages.progress.clear();
    RunFor(0.2f);
    EXPECT_FALSE(service->isRedLight());
    // 1 until the red phase ends, then the 0 of "GO!", and after it silence
    ASSERT_GE(stages.progress.size(), 2u);
    EXPECT_FLOAT_EQ(stages.progress.back(), 0.0f);
    for (std::size_t i = 0; i + 1 < stages.progress.size(); ++i)
        EXPECT_FLOAT_EQ(stages.progress[i], 1.0f) << i;
    const std::size_t reported = stages.progress.size();
    // Passes four more rows, none of them listed; with no target left there is no segment to
    // report on.
    movement->MoveTo(55.0f);
    RunFor(1.0f);
    EXPECT_EQ(stages.progress.size(), reported);
}

TEST_F(LightFixture, ProgressRunsFromTheStartToTheRowPlusTheSniperOffsetThenOverTheNextSegment) {
    Compose();
    Spawn({1, 3});  // targets at 10 + 5 and 30 + 5
    stages.progress.clear();
    movement->MoveTo(7.5f);
    Tick();
    // The first segment runs from 0 to 15, so 7.5 is half of it.
    EXPECT_FLOAT_EQ(stages.progress.back(), 0.5f);
    // Row 1 triggers at 10 although the progress target lies at 15, so the red light starts before
    // the segment's end is reached.
    movement->MoveTo(12.0f);
    Tick();
    RunFor(6.1f);  // the first red light is over
    movement->MoveTo(15.0f);
    Tick();
    EXPECT_FLOAT_EQ(stages.progress.back(), 0.0f);
    // The second segment runs from 15 to 35, so 25 is 10 of 20, or 0.5.
    movement->MoveTo(25.0f);
    Tick();
    EXPECT_FLOAT_EQ(stages.progress.back(), 0.5f);
    movement->MoveTo(20.0f);  // still short of row 3's trigger
    Tick();
    // Progress follows the mover back down, 5 of 20, and is not held at the highest value reached.
    EXPECT_FLOAT_EQ(stages.progress.back(), 0.25f);
}

// The list may be unsorted, hold duplicates or be empty: {6, 3} triggers at rows 3 and 6 as {3, 6}
// does, and {3, 3} triggers once.
struct CountsCase {
    std::vector<int> counts;
    std::vector<int> triggeringRows;
};

class LightCounts : public LightFixture, public testing::WithParamInterface<CountsCase> {};

TEST_P(LightCounts, OnlyListedRowCountsTriggerAndEachOnlyOnce) {
    Compose();
    Spawn(GetParam().counts);
    std::vector<int> triggered;
    for (int row = 1; row <= 6; ++row) {
        const std::size_t before = moments.blinking.size();
        movement->MoveTo(row * 10.0f + 1.0f);
        // Half a second per row is shorter than a sequence, so with {3, 6} the second trigger
        // comes 1.5 s after the first, while that one is still running.
        RunFor(0.5f);
        if (moments.blinking.size() != before)
            triggered.push_back(row);
    }
    EXPECT_EQ(triggered, GetParam().triggeringRows);
}

INSTANTIATE_TEST_SUITE_P(Table, LightCounts,
                         testing::Values(CountsCase{{3, 6}, {3, 6}}, CountsCase{{6, 3}, {3, 6}},
                                         CountsCase{{3, 3}, {3}}, CountsCase{{}, {}}));

TEST_F(LightFixture, ARowWhoseGatesAreHiddenStillCounts) {
    Compose();
    // Hidden before the spawn, so a service that counted only active gates would find no rows for
    // this stage.
    for (game::GateView* gate : gates->gates)
        gate->GetGameObject().SetActive(false);
    Spawn({2});
    movement->MoveTo(21.0f);
    Tick();
    EXPECT_EQ(moments.blinking.size(), 1u);
}

TEST_F(LightFixture, EntriesOutsideTheRowsAreReportedAndSkippedWhileTheOthersStillTrigger) {
    Compose({10, 20, 30});
    engine::LogCapture log;
    // With three rows only counts from 1 to 3 can be reached, so 0, 7 and -1 each cause a warning
    // and 2 remains.
    Spawn({0, 2, 7, -1});
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "LightService"), 3);
    EXPECT_TRUE(log.Contains("after 7 gate rows"));
    EXPECT_EQ(service->RedLightCounts(), (std::vector<int>{2}));
    // The mover passes every row and goes far beyond the last, yet only the step to 25 completes
    // the listed count.
    for (float z : {5.0f, 15.0f, 25.0f, 35.0f, 80.0f}) {
        movement->MoveTo(z);
        RunFor(0.1f);
    }
    EXPECT_EQ(moments.blinking.size(), 1u);
    // Long enough for the one sequence to reach its end, which shows that the skipped entries
    // leave no trace in the count.
    RunFor(7.0f);
    EXPECT_EQ(service->CompletedRedLights(), 1);
}

TEST_F(LightFixture, AStageWithOnlyBadEntriesHasNoRedLightAndReportsNoProgress) {
    Compose({10, 20});
    engine::LogCapture log;
    Spawn({5});
    // Discards whatever the spawn itself may have reported, so the later check covers only the
    // movement.
    stages.progress.clear();
    movement->MoveTo(50.0f);
    RunFor(1.0f);
    EXPECT_TRUE(moments.blinking.empty());
    EXPECT_TRUE(stages.progress.empty());
}

TEST_F(LightFixture, TimeScaleZeroFreezesTheSequence) {
    Compose();
    Spawn({1});
    movement->MoveTo(11.0f);
    Tick();
    RunFor(1.0f);
    engine.GetTime().SetTimeScale(0.0f);
    // A thousand ticks are ten seconds at normal speed, more than a whole sequence, so a timer
    // that ignored the time scale would have run out.
    for (int i = 0; i < 1000; ++i)
        Tick();
    EXPECT_TRUE(moments.stop.empty());
    EXPECT_TRUE(service->IsBlinking());
    engine.GetTime().SetTimeScale(1.0f);
    // One second had passed before the freeze, so this brings the sequence to about 2.1 s, just
    // after the stop and before red at three.
    RunFor(1.1f);
    EXPECT_EQ(moments.stop.size(), 1u);
    engine.GetTime().SetTimeScale(0.0f);
    for (int i = 0; i < 1000; ++i)
        Tick();
    EXPECT_FALSE(service->isRedLight());  // the second before the red phase stands still as well
}

TEST_F(LightFixture, ASpawnRaisesEndOfRedLightFirstEvenWithNoRedLightOn) {
    Compose();
    std::vector<std::string> order;
    service->OnEndRedLight().Subscribe(&order, [&order] { order.push_back("end"); });
    stages.OnStageSpawned().Subscribe(&order,
                                      [&order](int, const game::StageConfig&) { order.push_back("spawn"); });
    // The stage lists no rows, so the end event comes from the spawn itself and not from a
    // sequence.
    Spawn({});
    ASSERT_GE(order.size(), 1u);
    EXPECT_EQ(order.front(), "end");
}

TEST_F(LightFixture, AFinishEndsARunningSequenceSoNothingOfItReachesTheNextStage) {
    Compose();
    AddViews();
    Spawn({1});
    movement->MoveTo(11.0f);
    Tick();
    RunFor(2.5f);  // after "STOP!", before the red phase
    ASSERT_EQ(moments.stop.size(), 1u);
    // Taken as a base because the first spawn has already raised one end event.
    const std::size_t ends = moments.end.size();
    stages.Finish(true);
    EXPECT_EQ(moments.end.size(), ends + 1);
    EXPECT_FALSE(service->isRedLight());
    EXPECT_EQ(service->RunningSequences(), 0);
    Spawn({1});
    // With the 2.5 s before the finish this goes well beyond the sixth second, so a sequence that
    // had survived would have turned red and ended by now.
    RunFor(6.0f);
    EXPECT_EQ(moments.stop.size(), 1u);
    EXPECT_EQ(moments.end.size(), ends + 2);  // the finish and the spawn, no late "GO!"
    EXPECT_FALSE(service->isRedLight());
    // Only a sequence that runs to its "GO!" counts as completed; one cut off by a finish does
    // not.
    EXPECT_EQ(service->CompletedRedLights(), 0);
}

TEST_F(LightFixture, ASpawnDuringTheRedPhaseEndsItAtOnce) {
    Compose();
    Spawn({1});
    movement->MoveTo(11.0f);
    Tick();
    RunFor(4.0f);
    ASSERT_TRUE(service->isRedLight());
    Spawn({1});
    EXPECT_FALSE(service->isRedLight());
    EXPECT_FALSE(service->IsBlinking());
    // Four seconds had passed, so this takes the clock beyond the old sequence's end without a new
    // stop or red phase.
    RunFor(3.0f);
    EXPECT_FALSE(service->isRedLight());
    EXPECT_EQ(moments.stop.size(), 1u);
}

TEST_F(LightFixture, AnotherListedRowDuringASequenceRunsASecondSequenceAlongside) {
    Compose();
    Spawn({1, 2});
    movement->MoveTo(11.0f);
    Tick();
    RunFor(1.0f);
    movement->MoveTo(21.0f);
    Tick();
    // Each trigger keeps its own timer; the second starts about a second after the first and does
    // not restart or replace it.
    EXPECT_EQ(service->RunningSequences(), 2);
    // The sequences end about one second apart, and seven seconds cover the later of the two.
    RunFor(7.0f);
    EXPECT_EQ(moments.stop.size(), 2u);
    EXPECT_EQ(service->CompletedRedLights(), 2);
}

TEST_F(LightFixture, TheLightBlinksBetweenGreenAndYellowThenApproachesRedOnMaterialAndImage) {
    Compose();
    AddViews();
    Spawn({1});
    const game::LightConfig config;
    EXPECT_EQ(material->GetColor(), config.green);
    movement->MoveTo(11.0f);
    Tick();
    RunFor(0.1f);  // half way up the first blink
    const float p = game::light::BlinkStep(0.1f, config.blinkingSpeed);
    // At 0.1 s the step is 0.5, half way from green to yellow. One frame moves it by 0.05, so the
    // tolerance accepts being a frame early or late.
    EXPECT_NEAR(material->GetColor().r, config.green.r + (config.yellow.r - config.green.r) * p, 0.06f);
    // The image has to show the same colour as the material at every stage of the sequence, so the
    // two are compared with each other as well.
    EXPECT_EQ(image->GetColor(), material->GetColor());
    RunFor(3.0f);
    // a twentieth of the gap closes per frame, so after a second a trace of yellow is left
    EXPECT_NEAR(material->GetColor().r, config.red.r, 0.01f);
    EXPECT_NEAR(material->GetColor().g, config.red.g, 0.01f);
    EXPECT_EQ(image->GetColor(), material->GetColor());
}

TEST_F(LightFixture, LampWordAndPopUpChangeOnTheFrameTheLightDoesInThePlayersLanguage) {
    translation.texts = {{"STOP", "STOPP!"},
                         {"GO", "LOS!"},
                         {"GET_READY", "Achtung!"},
                         {"RED_LIGHT", "Rotes Licht"},
                         {"GREEN_LIGHT", "Grünes Licht"}};
    Compose();
    AddViews();
    engine::GameObject& wordObject = engine.GetScenes().CreateGameObject("CurrentLight");
    engine::TextLabel& word = wordObject.AddComponent<engine::TextLabel>();
    auto& wordView = wordObject.AddComponent<game::CurrentLightTextView>();
    ASSERT_TRUE(container.Inject(wordView));
    Spawn({1});
    const game::LightConfig config;
    EXPECT_EQ(word.Text(), "Grünes Licht");

    movement->MoveTo(11.0f);
    Tick();
    ASSERT_EQ(moments.blinking.size(), 1u);
    EXPECT_EQ(word.Text(), "Achtung!") << "the warning says so, not \"green light\"";
    EXPECT_EQ(word.GetColor(), wordView.readyColor);

    // Frame by frame up to "STOP!": on that frame every face of the light is red at once.
    while (moments.stop.empty())
        Tick();
    EXPECT_EQ(material->GetColor(), config.red) << "the lamp does not fade in behind the word";
    EXPECT_EQ(image->GetColor(), config.red);
    EXPECT_EQ(word.Text(), "Rotes Licht");
    EXPECT_EQ(label->Text(), "STOPP!");
    EXPECT_EQ(label->GetColor(), config.red);

    while (moments.end.size() < 2)  // the spawn's, then "GO!"
        Tick();
    EXPECT_EQ(material->GetColor(), config.green);
    EXPECT_EQ(image->GetColor(), config.green);
    EXPECT_EQ(word.Text(), "Grünes Licht");
    EXPECT_EQ(label->Text(), "LOS!");
}

TEST_F(LightFixture, ThePopUpGrowsHoldsAndShrinksAndASpawnHidesIt) {
    Compose();
    AddViews();
    Spawn({1});
    // A spawn leaves the pop-up at scale zero, so it is present but not visible until the sequence
    // needs it.
    EXPECT_FLOAT_EQ(textView->GetTransform().LocalScale().x, 0.0f);
    movement->MoveTo(11.0f);
    Tick();
    RunFor(2.0f);
    ASSERT_EQ(moments.stop.size(), 1u);
    // Half a second after "STOP!" the pop-up stands at full size; another 0.55 s later it has
    // shrunk back to nothing.
    RunFor(0.5f);
    EXPECT_NEAR(textView->GetTransform().LocalScale().x, 1.0f, 1e-4f);
    RunFor(0.55f);
    EXPECT_NEAR(textView->GetTransform().LocalScale().x, 0.0f, 1e-4f);
}

TEST_F(LightFixture, WithoutAPopUpTheSequenceStillRuns) {
    // AddViews is left out on purpose, so no pop-up or light image listens and the service has to
    // keep its timing alone.
    Compose();
    Spawn({1});
    movement->MoveTo(11.0f);
    Tick();
    RunFor(6.1f);
    EXPECT_EQ(moments.stop.size(), 1u);
    EXPECT_EQ(service->CompletedRedLights(), 1);
}

}  // namespace
