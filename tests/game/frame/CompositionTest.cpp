#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "game/frame/interfaces/IPlayerLoop.h"
#include "tests/game/frame/GameFixture.h"

namespace {

using test::GameFixture;
using test::MakeStages;

// A service nobody asks for, bound eagerly, counting its ticks.
class TickCounter {
public:
    int updates = 0, lates = 0, fixeds = 0;
    std::vector<char> order;
    bool constructed = false;

private:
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
    installers.push_back(std::make_unique<game::PlayerLoopInstaller>());
    installers.push_back(std::make_unique<game::StagesInstaller>());
    g.SetInstallers(std::move(installers));
    engine::LogCapture log;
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
    EXPECT_EQ(installer.ChosenSet()->setId, "Control");
    installer.currentSetId = "control";  // names are compared exactly
    EXPECT_EQ(installer.ChosenSet()->setId, "A");
    installer.stagesSets.clear();
    EXPECT_EQ(installer.ChosenSet(), nullptr);
}

}  // namespace
