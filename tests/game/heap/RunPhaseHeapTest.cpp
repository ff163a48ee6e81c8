#include <functional>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "app/GameTrace.h"
#include "app/TraceWriter.h"
#include "bench/HeadlessGame.h"
#include "engine/di/Container.h"
#include "game/interfaces/ICharacterService.h"
#include "game/interfaces/IClashingService.h"
#include "game/interfaces/IGateService.h"
#include "game/interfaces/ILightService.h"
#include "game/interfaces/IPlayerService.h"
#include "game/interfaces/IStagesService.h"
#include "game/interfaces/ITutorialService.h"
#include "game/shared/CrowdMap.h"
#include "tests/support/HeapCount.h"

namespace {

// A stage of the first set lasts about a minute; this is far more than one needs.
constexpr long long kFrameLimit = 60LL * 60 * 3;
// Frames of a phase played before counting starts, so that one-off work of its first frames is done.
constexpr int kWarmUp = 30;
// Frames of running counted; at 60 frames a second the crowd passes several gate rows in them.
constexpr int kRunningFrames = 400;
// Red lights tried before giving up on finding one that shows no tutorial step.
constexpr int kRedLights = 6;

/// The whole game as the headless runner plays it, its trace attached but not written (as in a run without
/// --trace), one stage played through first so that every pool, list and cache has seen a stage, then the
/// next stage's phases counted frame by frame.
class RunPhaseHeapTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.started) << "the composed game started";
        game.game->OnComposed().Subscribe(this,
                                          [this](engine::Container& composed) { trace.Attach(composed); });
        game.Frame();
        ASSERT_NE(game.container, nullptr) << "the game composed its services";
        auto& c = *game.container;
        characters = c.Resolve<game::ICharacterService>();
        player = c.Resolve<game::IPlayerService>();
        light = c.Resolve<game::ILightService>();
        clash = c.Resolve<game::IClashingService>();
        c.Resolve<game::IGateService>()->OnGateTriggered().Subscribe(
            this, [this](const game::GateDefinition&) { ++gatesPassed; });
        tutorial = c.Resolve<game::ITutorialService>();
        tutorial->OnTutorialShown().Subscribe(
            this, [this](int, const game::TutorialStateConfig&) { ++tutorialSteps; });
        ASSERT_GT(game.PlayStage(kFrameLimit), 0) << "the first stage was played";
        ASSERT_EQ(game.finished, 1) << "the first stage has a result";
    }

    bool Playing() const { return game.stages->IsStagePlaying() && !game.stages->IsStageFinished(); }
    bool Running() const {
        return Playing() && !light->isRedLight() && !clash->isClashing() &&
               characters->GetLivingCount(player->Characters()) > 0;
    }
    bool RedLight() const { return Playing() && light->isRedLight(); }
    bool Clashing() const { return Playing() && clash->isClashing(); }

    /// Plays uncounted frames until `phase` holds, then `kWarmUp` more of it; false if it never came.
    bool ReachPhase(const std::function<bool()>& phase) {
        long long frames = 0;
        while (!phase() && frames++ < kFrameLimit)
            if (!game.Frame())
                return false;
        for (int i = 0; i < kWarmUp && phase(); ++i)
            game.Frame();
        return phase();
    }

    struct Count {
        long long allocations = 0;
        int frames = 0;
        std::string where;
    };

    /// Counts the allocations of up to `limit` frames of `phase`. The frame that ends the phase is not
    /// counted: what it does (the light's change, the stage's result) starts the next phase.
    Count CountFrames(const std::function<bool()>& phase, int limit) {
        Count count;
        test::heap::ResetCount();
        while (count.frames < limit && phase()) {
            const test::heap::Mark before = test::heap::Here();
            // The checks themselves run uncounted, so only the frame is measured.
            test::heap::counting = true;
            game.Frame();
            test::heap::counting = false;
            if (!phase()) {
                test::heap::Rewind(before);
                break;
            }
            ++count.frames;
        }
        count.allocations = test::heap::Counted();
        if (count.allocations != 0)
            count.where = test::heap::Stacks();
        return count;
    }

    bench::HeadlessGame game{1};
    app::TraceWriter writer;
    app::GameTrace trace{game.engine, writer};
    game::ICharacterService* characters = nullptr;
    game::IPlayerService* player = nullptr;
    game::ILightService* light = nullptr;
    game::IClashingService* clash = nullptr;
    game::ITutorialService* tutorial = nullptr;
    int gatesPassed = 0;
    int tutorialSteps = 0;
};

// The replaced functions are the ones in use (under the sanitizers too), each form counts once, and
// nothing counts once counting is off. The operators are called directly: a new-expression may be elided.
TEST(HeapCount, CountsEveryFormOfOperatorNewWhileCountingAndNothingAfter) {
    constexpr std::align_val_t kAlign{64};
    const struct {
        const char* form;
        std::function<void()> allocateAndFree;
    } forms[] = {
        {"plain", [] { ::operator delete(::operator new(8)); }},
        {"array", [] { ::operator delete[](::operator new[](8)); }},
        {"non-throwing", [] { ::operator delete(::operator new(8, std::nothrow), std::nothrow); }},
        {"array non-throwing", [] { ::operator delete[](::operator new[](8, std::nothrow), std::nothrow); }},
        {"aligned", [&] { ::operator delete(::operator new(8, kAlign), kAlign); }},
        {"array aligned", [&] { ::operator delete[](::operator new[](8, kAlign), kAlign); }},
        {"aligned non-throwing",
         [&] { ::operator delete(::operator new(8, kAlign, std::nothrow), kAlign, std::nothrow); }},
    };
    for (const auto& f : forms) {
        test::heap::StartCounting();
        f.allocateAndFree();
        const long long counted = test::heap::StopCounting();
        f.allocateAndFree();
        EXPECT_EQ(counted, 1) << f.form;
        EXPECT_EQ(test::heap::Counted(), 1) << f.form << " after counting stopped";
    }
}

// The gate hints show as the second stage's first rows come into view; showing one is interface work,
// so the run is counted once the last of them has been shown and ended.
TEST_F(RunPhaseHeapTest, RunningDownTheTrackThroughGatesAllocatesNothing) {
    ASSERT_TRUE(ReachPhase([this] {
        return Running() && tutorialSteps >= 4 && !tutorial->IsTutorialShowing();
    })) << "the second stage's crowd is running";
    const int gatesBefore = gatesPassed;
    // Up to the next warning, whose snipers taking their places are the red light's work.
    bool warned = false;
    light->OnStartBlinking().Subscribe(&warned, [&warned] { warned = true; });
    const Count count = CountFrames([&] { return Running() && !warned; }, kRunningFrames);
    EXPECT_GE(count.frames, kRunningFrames / 2) << "the crowd kept running for a stretch";
    EXPECT_GT(gatesPassed, gatesBefore) << "gates were passed while counting";
    EXPECT_EQ(count.allocations, 0) << "heap allocations over " << count.frames << " frames of running:\n"
                                    << count.where;
}

// A tutorial step shown over a red light is interface work (its window's new texts, the tap that ends it)
// and is left out: the first red light that shows none is counted.
TEST_F(RunPhaseHeapTest, TheRedLightAllocatesNothing) {
    const auto redLight = [this] { return RedLight() && !tutorial->IsTutorialShowing(); };
    Count count;
    bool counted = false;
    for (int attempt = 0; attempt < kRedLights && !counted; ++attempt) {
        ASSERT_TRUE(ReachPhase(redLight)) << "the light turned red";
        const int stepsBefore = tutorialSteps;
        count = CountFrames(redLight, kFrameLimit);
        counted = tutorialSteps == stepsBefore && !tutorial->IsTutorialShowing();
        // On to the next red light.
        while (RedLight() && game.Frame()) {
        }
    }
    ASSERT_TRUE(counted) << "one of " << kRedLights << " red lights showed no tutorial step";
    EXPECT_GT(count.frames, 0) << "the red light lasted";
    EXPECT_EQ(count.allocations, 0) << "heap allocations over " << count.frames << " frames of red light:\n"
                                    << count.where;
}

TEST_F(RunPhaseHeapTest, TheClashAllocatesNothingUntilItsResult) {
    ASSERT_TRUE(ReachPhase([this] { return Clashing(); })) << "the second stage's crowds clashed";
    const Count count = CountFrames([this] { return Clashing(); }, kFrameLimit);
    EXPECT_GT(count.frames, 0) << "the clash lasted";
    EXPECT_EQ(count.allocations, 0) << "heap allocations over " << count.frames << " frames of the clash:\n"
                                    << count.where;
}

// The whole of a stage the bot plays, from the frame after its start to the last frame of its clash: the
// light's changes, the snipers taking their places, the clash's start and the pairs falling included. The
// frame the clash ends in gives the stage's result (gold, the shop's marks, the result screen), which is
// progress and interface work, and is left out as the other phases leave out the frame that ends them. The
// third stage is counted, past the tutorial's steps, whose windows are interface work too.
TEST_F(RunPhaseHeapTest, AStageFromItsStartToTheEndOfItsClashAllocatesNothing) {
    ASSERT_GT(game.PlayStage(kFrameLimit), 0) << "the second stage was played";
    bool started = false;
    bool clashEnded = false;
    bool clashed = false;
    game.stages->OnStageStarted().Subscribe(&started, [&started](int) { started = true; });
    clash->OnClashEnded().Subscribe(&clashEnded, [&clashEnded] { clashEnded = true; });
    clash->OnStartedClashing().Subscribe(&clashed, [&clashed] { clashed = true; });
    for (long long i = 0; i < kFrameLimit && !started; ++i)
        ASSERT_TRUE(game.Frame()) << "the game went on to the third stage";
    ASSERT_TRUE(started) << "the third stage started";
    const int stepsBefore = tutorialSteps;
    const int gatesBefore = gatesPassed;
    int frames = 0;
    int worstFrame = -1;
    long long worst = 0;
    test::heap::ResetCount();
    for (long long i = 0; i < kFrameLimit && !clashEnded; ++i) {
        const test::heap::Mark before = test::heap::Here();
        test::heap::counting = true;
        game.Frame();
        test::heap::counting = false;
        if (clashEnded) {
            test::heap::Rewind(before);
            break;
        }
        ++frames;
        if (test::heap::Counted() - before.allocations > worst) {
            worst = test::heap::Counted() - before.allocations;
            worstFrame = frames;
        }
    }
    ASSERT_TRUE(clashEnded) << "the third stage's clash ended";
    EXPECT_TRUE(clashed) << "the crowds clashed";
    EXPECT_GT(gatesPassed, gatesBefore) << "gates were passed";
    EXPECT_EQ(tutorialSteps, stepsBefore) << "no tutorial step was shown";
    const long long allocations = test::heap::Counted();
    EXPECT_EQ(allocations, 0) << "heap allocations over " << frames << " frames, " << worst
                              << " of them in frame " << worstFrame << ":\n"
                              << (allocations != 0 ? test::heap::Stacks(24, 16) : std::string());
}

}  // namespace
