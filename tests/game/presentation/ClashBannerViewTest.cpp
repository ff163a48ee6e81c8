/*
 * Checks the banner that shows both crowd sizes during a clash. The test raises events on fake
 * services, which the view receives through the container, and reads back its counts, its label
 * texts and whether its plate is active. No engine frame is run, so each change must happen while
 * the event is being raised.
 */
#include "game/presentation/ClashBannerView.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TextLabel.h"
#include "game/frame/Game.h"
#include "tests/support/fakes/FakeCharacterService.h"
#include "tests/support/fakes/FakeClashingService.h"
#include "tests/support/fakes/FakeEnemyService.h"
#include "tests/support/fakes/FakePlayerService.h"
#include "tests/support/fakes/FakeStagesService.h"

namespace {

class ClashBanner : public testing::Test {
protected:
    // Services are bound before Compose, and the view gets its plate and labels before Inject. The
    // first test expects the plate to be hidden straight after this setup.
    void SetUp() override {
        characters.emplace(engine);
        game::Game::BindFacilities(container, engine);
        container.BindInstance<game::IStagesService>(stages);
        container.BindInstance<game::IClashingService>(clashing);
        container.BindInstance<game::ICharacterService>(*characters);
        container.BindInstance<game::IPlayerService>(player);
        container.BindInstance<game::IEnemyService>(enemy);
        ASSERT_TRUE(container.Compose());
        player.crowd = characters->MakeCrowd(5);
        enemy.crowd = characters->MakeCrowd(3);
        engine::GameObject& root = engine.GetScenes().CreateGameObject("Banner");
        engine::GameObject& plate = root.CreateChild("Plate");
        view = &root.AddComponent<game::ClashBannerView>();
        view->plate = &plate;
        view->playerText = &plate.CreateChild("Player").AddComponent<engine::TextLabel>();
        view->rivalText = &plate.CreateChild("Rival").AddComponent<engine::TextLabel>();
        ASSERT_TRUE(container.Inject(*view));
    }
    // Takes one member out of the crowd through the character service, as a death in the clash
    // would.
    void Fall(game::CrowdMap& crowd) { characters->HideCharacter(crowd); }

    // The fakes outlive the engine: components let go of them when the scenes go.
    test::FakeStagesService stages;
    test::FakeClashingService clashing;
    // Made on the engine below, which it must outlive too.
    std::optional<test::FakeCharacterService> characters;
    test::FakePlayerService player;
    test::FakeEnemyService enemy;
    engine::Engine engine;
    engine::Container container;
    game::ClashBannerView* view = nullptr;
};

TEST_F(ClashBanner, ShowsBothSizesWhenTheCrowdsMeetAndCountsEachSideDownAsItFalls) {
    EXPECT_FALSE(view->IsShown());
    EXPECT_FALSE(view->plate->ActiveSelf());
    Fall(player.crowd);  // before the clash: not its business
    EXPECT_EQ(view->playerText->Text(), "");
    clashing.started.Raise();
    ASSERT_TRUE(view->IsShown());
    EXPECT_TRUE(view->plate->ActiveSelf());
    // Five members were made and one fell before the start, so the banner opens with 4. After that
    // one more player and two rivals fall, giving 3 and 1.
    EXPECT_EQ(view->playerText->Text(), "4");
    EXPECT_EQ(view->rivalText->Text(), "3");
    Fall(enemy.crowd);
    Fall(player.crowd);
    Fall(enemy.crowd);
    EXPECT_EQ(view->PlayerCount(), 3);
    EXPECT_EQ(view->RivalCount(), 1);
    EXPECT_EQ(view->playerText->Text(), "3");
    EXPECT_EQ(view->rivalText->Text(), "1");
}

TEST_F(ClashBanner, GoesWhenTheStageFinishesAndStaysAwayOnTheNextSpawn) {
    clashing.started.Raise();
    ASSERT_TRUE(view->IsShown());
    stages.FinishStageSuccess(0.0f);
    EXPECT_FALSE(view->IsShown());
    EXPECT_FALSE(view->plate->ActiveSelf());
    // Raises a second start after the stage has finished. Whatever that shows, the spawn that
    // follows must leave the banner hidden.
    clashing.started.Raise();
    stages.SpawnCurrentStage();
    EXPECT_FALSE(view->IsShown());
}

}  // namespace
