/*
 * Checks how a game's container is put together: which services get built and ticked, what stops
 * composition, and which engine objects are bound. The fixture-based tests pass a stage list, and
 * sometimes extra installers, to GameFixture, call Compose, and only then resolve from the
 * container and run frames. The other tests set up an engine, a game or an installer by hand, to
 * control what is left out of the setup.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/nav/NavWorld.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tweens.h"
#include "game/frame/Game.h"
#include "game/interfaces/IPlayerLoop.h"
#include "tests/game/frame/GameFixture.h"
#include "tests/support/TableInstaller.h"

namespace {

using test::GameFixture;
using test::MakeStages;

// A service nobody asks for, bound eagerly, counting its ticks.
class TickCounter {
public:
    int updates = 0, lates = 0, fixeds = 0;
    // One letter is appended per tick, because the three counters alone can't show in which order
    // the signals fired within a frame.
    std::vector<char> order;
    bool constructed = false;

private:
    // Construct is private, so the container needs this friendship to call it and pass in the
    // loop.
    friend class engine::ContainerAccess;
    void Construct(game::IPlayerLoop& loop) {
        constructed = true;
        loop.OnUpdateTick().Subscribe(this, [this] { ++updates, order.push_back('U'); });
        loop.OnLateTick().Subscribe(this, [this] { ++lates, order.push_back('L'); });
        loop.OnFixedTick().Subscribe(this, [this] { ++fixeds, order.push_back('F'); });
    }
};

class TickCounterInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::Container& c) override { c.Bind<TickCounter>().Eager(); }
};

// The vector is filled with push_back because an initializer list would have to copy its elements,
// and a unique_ptr can't be copied.
std::vector<std::unique_ptr<engine::Installer>> WithCounter() {
    std::vector<std::unique_ptr<engine::Installer>> v;
    v.push_back(std::make_unique<TickCounterInstaller>());
    return v;
}

TEST(Composition, AnEagerServiceNobodyAsksForIsConstructedAndTicks) {
    GameFixture f(MakeStages(1), WithCounter());
    ASSERT_TRUE(f.Compose());
    auto* counter = f.game.GetContainer()->Resolve<TickCounter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(counter->constructed);
    f.Frame();
    EXPECT_EQ(counter->updates, 1);
    EXPECT_EQ(counter->lates, 1);
}

TEST(Composition, FixedTicksFollowTheFixedStepsOfAFrame) {
    GameFixture f(MakeStages(1), WithCounter());
    ASSERT_TRUE(f.Compose());
    auto* counter = f.game.GetContainer()->Resolve<TickCounter>();
    f.engine.GetTime().SetFixedDeltaTime(0.02f);
    f.Frame(0.01f);
    // Only the letters are dropped here; the 0.01 s of the frame before still counts, so the next
    // frame reaches 0.01 + 0.005 = 0.015 s, short of the 0.02 s step.
    counter->order.clear();
    f.Frame(0.005f);  // 0.015 s accumulated: no fixed step
    EXPECT_EQ(counter->order, (std::vector<char>{'U', 'L'}));
    counter->order.clear();
    f.Frame(0.045f);  // 0.06 s accumulated: two fixed steps, before the update
    EXPECT_EQ(counter->order, (std::vector<char>{'F', 'F', 'U', 'L'}));
}

TEST(Composition, NoStageSetStopsCompositionWithOneErrorNamingTheList) {
    engine::Engine engine;
    game::Game g(engine, "");
    std::vector<std::unique_ptr<engine::Installer>> installers;
    installers.push_back(test::TableInstaller<engine::NoRecord>("PlayerLoopInstaller"));
    installers.push_back(std::make_unique<game::StagesInstaller>());
    g.SetInstallers(std::move(installers));
    engine::LogCapture log;
    // Start itself succeeds. The failure is read after one frame, from the game's flags, the log
    // and the request to quit.
    ASSERT_TRUE(g.Start());
    engine.Frame(1.0f / 60.0f);
    EXPECT_FALSE(g.IsComposed());
    EXPECT_TRUE(g.CompositionFailed());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("vector"));
    EXPECT_TRUE(engine.GetApplication().QuitRequested());
}

TEST(Composition, TheStageSetIsChosenByNameOrFallsBackToTheFirst) {
    game::StagesInstaller installer;
    game::StagesSet a, b;
    a.setId = "A";
    b.setId = "Control";
    installer.stagesSets = {a, b};
    // currentSetId hasn't been assigned yet, so this relies on its default being "Control"; a
    // fallback would have given "A", the first set.
    EXPECT_EQ(installer.ChosenSet()->setId, "Control");
    installer.currentSetId = "control";  // names are compared exactly
    EXPECT_EQ(installer.ChosenSet()->setId, "A");
    installer.stagesSets.clear();
    // With no sets there is nothing to fall back to, so callers must be ready for null.
    EXPECT_EQ(installer.ChosenSet(), nullptr);
}

TEST(Composition, TheGameSceneHoldsEachFacilityOfTheEngineOnItsOwnButNeverTheEngine) {
    GameFixture f(MakeStages(1));
    ASSERT_TRUE(f.Compose());
    engine::Container& c = *f.game.GetContainer();
    engine::Engine& e = f.engine;
    EXPECT_FALSE(c.IsBound<engine::Engine>());
    // Comparing addresses shows that the container hands out the engine's own object and not a
    // second one of the same type.
    EXPECT_EQ(c.Resolve<engine::Time>(), &e.GetTime());
    EXPECT_EQ(c.Resolve<engine::Tweens>(), &e.GetTweens());
    EXPECT_EQ(c.Resolve<engine::Templates>(), &e.GetTemplates());
    EXPECT_EQ(c.Resolve<engine::SceneManager>(), &e.GetScenes());
    EXPECT_EQ(c.Resolve<engine::Input>(), &e.GetInput());
    EXPECT_EQ(c.Resolve<engine::Application>(), &e.GetApplication());
    EXPECT_EQ(c.Resolve<engine::Random>(), &e.GetRandom());
    EXPECT_EQ(c.Resolve<engine::NavWorld>(), &e.GetNav());
    EXPECT_EQ(c.Resolve<engine::Assets>(), &e.GetAssets());
    EXPECT_EQ(c.Resolve<engine::RenderSettings>(), &e.GetRenderSettings());
    EXPECT_EQ(c.Resolve<engine::Prefs>(), f.prefsStore);
}

TEST(Composition, AnEngineWithoutAStoreGetsAnEmptyOneAndOneWarningThatNothingIsKept) {
    for (const bool hasStore : {true, false}) {
        SCOPED_TRACE(hasStore ? "with a store" : "without a store");
        engine::Engine e;
        engine::MemoryPrefs* own = nullptr;
        if (hasStore) {
            auto store = std::make_unique<engine::MemoryPrefs>();
            // Ownership moves to the engine on the next line, so the raw pointer is kept to
            // recognise the store later.
            own = store.get();
            e.SetPrefs(std::move(store));
        }
        // The capture has to exist before BindFacilities runs, or the warning would be missed.
        engine::LogCapture log;
        engine::Container c;
        game::Game::BindFacilities(c, e);
        ASSERT_TRUE(c.Compose());
        // In the round without a store, this holds because binding the facilities has given the
        // engine one.
        ASSERT_NE(e.GetPrefs(), nullptr);
        EXPECT_EQ(c.Resolve<engine::Prefs>(), e.GetPrefs());
        if (hasStore) {
            EXPECT_EQ(e.GetPrefs(), own);
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "not kept"), hasStore ? 0 : 1);
    }
}

}  // namespace
