#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Bot.h"
#include "content/Content.h"
#include "content/scenes/CoreLayout.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/frame/Game.h"
#include "game/interfaces/IPlayerService.h"
#include "game/interfaces/IStagesService.h"
#include "game/shared/CharacterView.h"
#include "game/shared/CrowdMap.h"
#include "tests/support/fakes/FakeDrawingBackend.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
// A stage of the first set is lost well within a minute and a half by a bot that never lets go.
constexpr int kFrameLimit = 60 * 90;
// The first member shows 0.1 s after the stage spawns; half a second is plenty.
constexpr int kMenuFrames = 30;

struct Ending {
    const char* name;
    bool neverLifts;
    bool won;
};

void PrintTo(const Ending& ending, std::ostream* os) {
    *os << ending.name;
}

/// The whole game headless, every frame "drawn" so the figures pose and die as they do on screen: a
/// stage played to its result, Continue tapped by the bot, and the menu that follows.
class MenuCharacterTest : public testing::TestWithParam<Ending> {
protected:
    void SetUp() override {
        engine::log::SetConsoleEnabled(false);
        auto source = std::make_unique<app::Bot>(engine, 0.3f, GetParam().neverLifts);
        bot = source.get();
        engine.SetInputSource(std::move(source));
        engine.SetPrefs(std::make_unique<engine::MemoryPrefs>());
        engine.GetApplication().SetUrlOpener([](const std::string&) { return true; });
        engine.SetRenderBackend(std::make_unique<test::FakeDrawingBackend>());
        content::RegisterAll(engine);
        game = std::make_unique<game::Game>(engine, CROWDLIGHT_CONTENT_DIR);
        game->SetLayoutBuilder(content::BuildCoreLayout);
        game->OnComposed().Subscribe(this, [this](engine::Container& composed) {
            bot->Attach(composed);
            auto& stages = *composed.Resolve<game::IStagesService>();
            stages.OnStageFinished().Subscribe(this, [this](int, bool won) { results.push_back(won); });
            stages.OnStageSpawned().Subscribe(this, [this](int, const game::StageConfig&) { ++spawns; });
        });
        ASSERT_TRUE(game->Start());
    }

    engine::Engine engine{1};
    app::Bot* bot = nullptr;
    std::unique_ptr<game::Game> game;
    std::vector<bool> results;
    int spawns = 0;
};

TEST_P(MenuCharacterTest, AfterContinueTheMenuShowsOneWholeCharacter) {
    int frames = 0;
    while (spawns < 2 && frames++ < kFrameLimit)
        engine.Frame(kStep);
    ASSERT_EQ(results.size(), 1u) << "one stage was played to its result";
    ASSERT_EQ(results[0], GetParam().won);
    ASSERT_EQ(spawns, 2) << "Continue brought the next stage's menu";
    for (int i = 0; i < kMenuFrames; ++i)
        engine.Frame(kStep);

    auto& player = *game->GetContainer()->Resolve<game::IPlayerService>();
    std::vector<const game::CharacterView*> shown;
    for (const game::CharacterView* member : player.Characters().Views())
        if (member->IsShown())
            shown.push_back(member);
    ASSERT_EQ(shown.size(), 1u) << "the menu shows one character";
    EXPECT_TRUE(shown[0]->IsLiving());
    // Every part of the figure is drawn, the parts a death hid included.
    const auto parts = shown[0]->GetGameObject().GetComponentsInChildren<engine::MeshRenderer>();
    ASSERT_FALSE(parts.empty());
    for (const engine::MeshRenderer* part : parts)
        EXPECT_TRUE(part->IsVisible()) << part->GetGameObject().GetName() << " is not drawn";
}

INSTANTIATE_TEST_SUITE_P(EveryEnding, MenuCharacterTest,
                         testing::Values(Ending{"AWin", false, true}, Ending{"AShotLoss", true, false}),
                         [](const testing::TestParamInfo<Ending>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
