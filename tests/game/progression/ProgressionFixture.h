#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "engine/prefs/MemoryPrefs.h"
#include "game/frame/Game.h"
#include "game/gold/GoldConfig.h"
#include "game/gold/GoldService.h"
#include "game/interfaces/IGoldService.h"
#include "game/interfaces/IUnlockablesService.h"
#include "game/progression/UnlockablesInstaller.h"
#include "game/progression/UnlockablesService.h"
#include "tests/support/fakes/FakeStagesService.h"

namespace test {

/// An item of the test catalogue.
inline game::UnlockableConfig Item(const std::string& id) {
    return game::UnlockableConfig{id, game::EUnlockableType::None, "shop-" + id};
}

/// Real gold and unlockables services over a store that outlives them: Restart() composes them
/// again on the same store, as the next start of the game would.
class ProgressionFixture : public testing::Test {
protected:
    void SetUp() override {
        auto store = std::make_unique<engine::MemoryPrefs>();
        prefs = store.get();
        engine.SetPrefs(std::move(store));
        // Creation values for the prices (500, 1000, 1500, …); four items sold in this order.
        installer.config.unlockables = {Item("a"), Item("b"), Item("c"), Item("d")};
        installer.config.unlockablesOrder = installer.config.unlockables;
    }

    void Start() {
        container = std::make_unique<engine::Container>();
        game::Game::BindFacilities(*container, engine);
        container->BindInstance<game::IStagesService>(stages);
        container->BindInstance(goldConfig);
        container->Bind<game::IGoldService, game::GoldService>();
        container->Install(installer);
        BindMore(*container);
        ASSERT_TRUE(container->Compose());
        gold = container->Resolve<game::IGoldService>();
        unlockables = container->Resolve<game::IUnlockablesService>();
    }

    void Restart() {
        container.reset();
        Start();
    }

    /// For fixtures that add to the composition.
    virtual void BindMore(engine::Container&) {}

    const game::UnlockableConfig& Catalogue(std::size_t index) const {
        return installer.config.unlockables[index];
    }
    int Count() const { return static_cast<game::UnlockablesService*>(unlockables)->UnlockedItemsAmount({}); }

    FakeStagesService stages;
    game::GoldConfig goldConfig;
    game::UnlockablesInstaller installer;
    engine::Engine engine;
    engine::MemoryPrefs* prefs = nullptr;
    std::unique_ptr<engine::Container> container;
    game::IGoldService* gold = nullptr;
    game::IUnlockablesService* unlockables = nullptr;
};

}  // namespace test
