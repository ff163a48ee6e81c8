#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "content/scenes/CoreLayout.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/Installer.h"
#include "engine/prefs/MemoryPrefs.h"
#include "game/frame/ContentAssets.h"
#include "game/frame/Game.h"
#include "game/frame/InstallerRegistry.h"
#include "game/interfaces/ICharacterService.h"
#include "game/interfaces/IPlayerService.h"
#include "game/interfaces/IStagesService.h"
#include "game/shared/CrowdMap.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// The authored installer entries of the game scene, in their authored order.
std::vector<nlohmann::json> AuthoredEntries() {
    std::ifstream in(std::string(CROWDLIGHT_CONTENT_DIR) + "/core.json");
    const nlohmann::json core = nlohmann::json::parse(in, nullptr, false);
    if (core.is_discarded() || !core.contains("installers"))
        return {};
    return {core["installers"].begin(), core["installers"].end()};
}

/// Moves the entry of installer `type` to the front or to the back.
std::vector<nlohmann::json> WithInstallerAt(std::vector<nlohmann::json> entries, const std::string& type,
                                            bool front) {
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const nlohmann::json& e) { return e.value("type", "") == type; });
    if (found == entries.end())
        return {};
    nlohmann::json entry = *found;
    entries.erase(found);
    entries.insert(front ? entries.begin() : entries.end(), std::move(entry));
    return entries;
}

/// The whole game composed from the authored installers in the order given.
class ComposedGame {
public:
    explicit ComposedGame(const std::vector<nlohmann::json>& entries) : game(engine, CROWDLIGHT_CONTENT_DIR) {
        engine::log::SetConsoleEnabled(false);
        engine.SetPrefs(std::make_unique<engine::MemoryPrefs>());
        content::RegisterAll(engine);
        game.SetLayoutBuilder(content::BuildCoreLayout);
        const game::InstallerRegistry registry = game::InstallerRegistry::Game();
        const engine::AssetLookup assets = game::ContentAssets(engine);
        std::vector<std::unique_ptr<engine::Installer>> installers;
        for (const nlohmann::json& entry : entries) {
            std::string error;
            auto installer =
                registry.Make(entry.value("type", ""), entry, CROWDLIGHT_CONTENT_DIR, assets, error);
            EXPECT_NE(installer, nullptr) << error;
            if (installer)
                installers.push_back(std::move(installer));
        }
        game.SetInstallers(std::move(installers));
    }

    int PlayerLiving() {
        engine::Container& c = *game.GetContainer();
        return c.Resolve<game::ICharacterService>()->GetLivingCount(
            c.Resolve<game::IPlayerService>()->Characters());
    }

    engine::Engine engine{1};
    game::Game game;
};

struct OrderCase {
    const char* name;
    const char* moved;  // installer moved, or empty for the authored order
    bool front;
};

class HandlerOrder : public testing::TestWithParam<OrderCase> {};

// The conductor stops every timer of the game when a stage is spawned or finished; the player's first
// member is shown by a timer started at the same spawn. Whatever order the services are made in (the
// clash and the light once stopped timers themselves), the member must appear.
TEST_P(HandlerOrder, ThePlayersFirstMemberAppearsAfterASpawnWhateverTheInstallerOrder) {
    const OrderCase& c = GetParam();
    std::vector<nlohmann::json> entries = AuthoredEntries();
    ASSERT_FALSE(entries.empty());
    if (*c.moved != '\0')
        entries = WithInstallerAt(std::move(entries), c.moved, c.front);
    ASSERT_FALSE(entries.empty()) << c.moved << " is not an authored installer";
    ComposedGame composed(entries);
    ASSERT_TRUE(composed.game.Start());
    composed.engine.Frame(kFrame);
    ASSERT_TRUE(composed.game.IsComposed());
    int spawns = 0;
    composed.game.GetContainer()->Resolve<game::IStagesService>()->OnStageSpawned().Subscribe(
        &spawns, [&](int, const game::StageConfig&) { ++spawns; });
    for (int i = 0; i < 12; ++i)
        composed.engine.Frame(kFrame);
    ASSERT_EQ(spawns, 1);
    EXPECT_EQ(composed.PlayerLiving(), 1);

    // And again after a finish and the next spawn.
    auto* stages = composed.game.GetContainer()->Resolve<game::IStagesService>();
    stages->FinishStageFailure(0.0f);
    composed.engine.Frame(kFrame);
    stages->SpawnCurrentStage();
    for (int i = 0; i < 12; ++i)
        composed.engine.Frame(kFrame);
    EXPECT_EQ(composed.PlayerLiving(), 1);
}

INSTANTIATE_TEST_SUITE_P(Installers, HandlerOrder,
                         testing::Values(OrderCase{"Authored", "", false},
                                         OrderCase{"ClashFirst", "ClashingInstaller", true},
                                         OrderCase{"ClashLast", "ClashingInstaller", false},
                                         OrderCase{"PlayerFirst", "PlayerInstaller", true},
                                         OrderCase{"LightFirst", "LightInstaller", true},
                                         OrderCase{"LightLast", "LightInstaller", false}),
                         [](const testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

}  // namespace
