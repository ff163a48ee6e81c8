/*
 * Checks how ground surfaces placed in scenes become the mesh that characters can walk on. The
 * tests put sized surfaces on scene objects, let the navigation object collect them and build,
 * then probe points to see where the mesh reaches. Creating the navigation object builds at once
 * from whatever ground is loaded; after that, scene loads, unloads and direct Rebuild calls bring
 * the mesh up to date. The last two tests use the shipped ground template, first on its own and
 * then laid through the character service.
 */
#include <string>

#include <gtest/gtest.h>

#include "content/templates/CharacterTemplate.h"
#include "content/templates/TrackGroundTemplate.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/frame/Game.h"
#include "game/interfaces/ICharacterService.h"
#include "game/run/CharacterConfig.h"
#include "game/run/TrackNavigation.h"
#include "tests/game/run/CrowdTestHelpers.h"
#include "tests/support/TableInstaller.h"
#include "tests/support/fakes/FakeMovementService.h"

namespace {

using crowdtest::ExpectNear;
using engine::Vec3;

engine::NavSurface& AddGround(engine::Scene& scene, const Vec3& position, const Vec3& size) {
    engine::GameObject& object = scene.CreateGameObject("Ground");
    object.GetTransform().SetPosition(position);
    auto& surface = object.AddComponent<engine::NavSurface>();
    surface.SetSize(size);
    return surface;
}

// The probe reaches 0.5 around the point, so a point slightly off the mesh still passes. Points
// meant to fail have to lie further than that from the ground.
bool Walkable(engine::Engine& engine, const Vec3& point) {
    Vec3 found;
    return engine.GetNav().SamplePosition(point, 0.5f, found);
}

TEST(NavSurface, ItsWorldBoxFollowsPositionRotationAndScale) {
    engine::Engine engine;
    engine::Scene& scene = engine.GetScenes().CreateScene("Track");
    engine::NavSurface& surface = AddGround(scene, {10.0f, 1.0f, 0.0f}, {2.0f, 0.2f, 4.0f});
    // The centre is in local units: 1 ahead becomes 2 under the z scale, and the quarter turn
    // swings it onto x. The box is therefore centred at x 10 + 2 = 12 and y 1 - 0.1 = 0.9.
    surface.SetCenter({0.0f, -0.1f, 1.0f});
    surface.GetTransform().SetRotation(engine::math::FromEulerDegrees({0.0f, 90.0f, 0.0f}));
    surface.GetTransform().SetLocalScale({1.0f, 1.0f, 2.0f});
    const engine::NavBox box = surface.WorldBox();
    // Turned a quarter about y, the doubled length (8 units, centred 2 ahead) now lies along x.
    ExpectNear(box.min, {10.0f + 2.0f - 4.0f, 0.8f, -1.0f});
    ExpectNear(box.max, {10.0f + 2.0f + 4.0f, 1.0f, 1.0f});
}

TEST(NavSurface, BrokenSizesAndAreasAreReportedAndRepaired) {
    engine::Engine engine;
    engine::Scene& scene = engine.GetScenes().CreateScene("Track");
    // The capture has to exist before AddGround, which already sets the broken size and so causes
    // the first of the two warnings; the area causes the second.
    engine::LogCapture log;
    engine::NavSurface& surface = AddGround(scene, {}, {-3.0f, 0.1f, 2.0f});
    ExpectNear(surface.Size(), {0.0f, 0.1f, 2.0f});
    surface.SetArea(99);
    EXPECT_EQ(surface.Area(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "NavSurface"), 2);
}

TEST(NavSurface, OnlySurfacesSwitchedOnCount) {
    engine::Engine engine;
    engine::Scene& scene = engine.GetScenes().CreateScene("Track");
    AddGround(scene, {}, {1.0f, 0.0f, 1.0f});
    // Two ways of being switched off: the whole object inactive, or just the component disabled.
    // Either one drops the surface, which leaves 1 of 3.
    AddGround(scene, {5.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 1.0f}).GetGameObject().SetActive(false);
    AddGround(scene, {9.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 1.0f}).SetEnabled(false);
    EXPECT_EQ(engine::NavSurface::CollectWalkables(engine.GetScenes()).size(), 1u);
}

class TrackNavigationTest : public testing::Test {
protected:
    engine::Engine engine;
};

TEST_F(TrackNavigationTest, BuildsFromTheGroundOfTheLoadedScenesAtOnce) {
    engine::Scene& core = engine.GetScenes().CreateScene("Core");
    AddGround(core, {0.0f, 0.0f, 5.0f}, {4.0f, 0.1f, 10.0f});
    game::TrackNavigation navigation(engine.GetScenes(), engine.GetNav());
    EXPECT_EQ(navigation.BuildCount(), 1);
    EXPECT_TRUE(Walkable(engine, {0.0f, 0.0f, 5.0f}));
    // The ground is centred at z 5 with a length of 10, so it ends at z 10, far out of the probe's
    // reach.
    EXPECT_FALSE(Walkable(engine, {0.0f, 0.0f, 20.0f}));
}

TEST_F(TrackNavigationTest, RebuildsOnlyWhenALoadOrUnloadChangesTheGround) {
    engine::Scene& core = engine.GetScenes().CreateScene("Core");
    AddGround(core, {0.0f, 0.0f, 5.0f}, {4.0f, 0.1f, 10.0f});
    engine.GetScenes().RegisterScene("Empty", [](engine::Scene&) {});
    engine.GetScenes().RegisterScene("Extension", [](engine::Scene& scene) {
        AddGround(scene, {0.0f, 0.0f, 20.0f}, {4.0f, 0.1f, 10.0f});
    });
    game::TrackNavigation navigation(engine.GetScenes(), engine.GetNav());

    // A scene without ground leaves the set of surfaces as it was, so the mesh from the
    // constructor is kept.
    engine.GetScenes().LoadScene("Empty");
    EXPECT_EQ(navigation.BuildCount(), 1);

    engine.GetScenes().LoadScene("Extension");
    EXPECT_EQ(navigation.BuildCount(), 2);
    // The rebuild takes the ground of both scenes and not just the new one: z 0 to 10 from Core, z
    // 15 to 25 from Extension.
    EXPECT_TRUE(Walkable(engine, {0.0f, 0.0f, 5.0f}));
    EXPECT_TRUE(Walkable(engine, {0.0f, 0.0f, 20.0f}));

    engine.GetScenes().UnloadSceneAsync("Extension");
    // The unload is asynchronous, so a frame has to run before the ground is gone and the third
    // build shows.
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(navigation.BuildCount(), 3);
    EXPECT_FALSE(Walkable(engine, {0.0f, 0.0f, 20.0f}));
}

TEST_F(TrackNavigationTest, AMeshBuiltByOthersIsLeftAloneButItsOwnGoesWithItsGround) {
    engine::NavMeshBuildInput others;
    others.walkables = {engine::NavBox{Vec3(-2.0f, -0.1f, -2.0f), Vec3(2.0f, 0.0f, 2.0f)}};
    ASSERT_TRUE(engine.GetNav().Build(others));
    engine::Scene& core = engine.GetScenes().CreateScene("Core");
    {
        game::TrackNavigation navigation(engine.GetScenes(), engine.GetNav());
        // No scene holds a surface yet, so creating the navigation builds nothing and the mesh
        // from the direct Build call stays in use.
        EXPECT_EQ(navigation.BuildCount(), 0);
        EXPECT_TRUE(Walkable(engine, {0.0f, 0.0f, 0.0f}));

        engine::NavSurface& ground = AddGround(core, {0.0f, 0.0f, 30.0f}, {4.0f, 0.1f, 4.0f});
        EXPECT_TRUE(navigation.Rebuild());
        EXPECT_TRUE(Walkable(engine, {0.0f, 0.0f, 30.0f}));
        ground.GetGameObject().SetActive(false);
        // Rebuild answers true here as well, although the outcome is that its own mesh is gone and
        // none takes its place.
        EXPECT_TRUE(navigation.Rebuild());
        EXPECT_FALSE(engine.GetNav().Mesh().IsBuilt());
    }
    // Gone with its owner: later loads do not reach it.
    engine.GetScenes().RegisterScene("Late", [](engine::Scene& scene) {
        AddGround(scene, {0.0f, 0.0f, 0.0f}, {4.0f, 0.1f, 4.0f});
    });
    engine.GetScenes().LoadScene("Late");
    // The late scene does carry ground, so a mesh here would mean that the destroyed navigation
    // still reacts to loads.
    EXPECT_FALSE(engine.GetNav().Mesh().IsBuilt());
}

TEST_F(TrackNavigationTest, TheShippedGroundCoversBothTracksAndTheirSides) {
    content::TrackGroundTemplate::Register(engine.GetTemplates());
    engine.GetScenes().CreateScene("Core");
    engine.GetTemplates().Instantiate(content::TrackGroundTemplate::kId);
    game::TrackNavigation navigation(engine.GetScenes(), engine.GetNav());
    ASSERT_TRUE(engine.GetNav().Mesh().IsBuilt());
    // The player's start, its gate rows at either side, the end point, the rival's rows and start.
    for (const Vec3& point : {Vec3(0, 0, 0), Vec3(-1.25f, 0, 20), Vec3(1.25f, 0, 340), Vec3(0, -0.17f, 363),
                              Vec3(-3.5f, 0, 200), Vec3(1.25f, 0, 706), Vec3(0, 0, 723)})
        EXPECT_TRUE(Walkable(engine, point)) << point.x << ", " << point.z;
    EXPECT_FALSE(Walkable(engine, {6.0f, 0.0f, 100.0f}));
}

TEST_F(TrackNavigationTest, TheCharacterServiceLaysTheAuthoredGround) {
    content::TrackGroundTemplate::Register(engine.GetTemplates());
    test::FakeMovementService movement(engine);
    engine::Container container;
    std::unique_ptr<engine::RecordInstaller<game::CharacterConfig>> installer =
        test::TableInstaller<game::CharacterConfig>("CharacterInstaller");
    // The service learns its ground by template id, so the id must be set before Install. Nothing
    // in this test instantiates the template; a walkable point at z 100 shows that composing did.
    installer->config.navigationGround = content::TrackGroundTemplate::kId;
    game::Game::BindFacilities(container, engine);
    container.BindInstance<game::IMovementService>(movement);
    container.Install(*installer);
    ASSERT_TRUE(container.Compose());
    Vec3 found;
    EXPECT_TRUE(container.Resolve<game::ICharacterService>()->GetNavmeshPosition({0, 0, 100}, found));
}

}  // namespace
