/*
 * Runs the start-up scene with a remote fetch of known delay and checks when VornGameLoader loads
 * the core scene and when the start-up scene goes away. Run plays time forward, so stopping on
 * either side of the fetch delay shows whether the loader waited.
 */
#include <gtest/gtest.h>

#include "tests/game/publisher/StartupFixture.h"

namespace {

using Outcome = publisherkit::MoxRemoteFetch::Outcome;

// The fetch needs 2 s, so after one frame B still has its authored value, false. Unloading is
// checked one frame after the core scene was built.
TEST(VornGameLoader, NotWaitingLoadsTheCoreSceneOnItsFirstFrameWhileTheFlagsAreStillAuthored) {
    test::StartupFixture f(test::Fetch(Outcome::Completes, 2.0f, {{"B", "true"}}));
    f.Load(true, false);
    f.Run(1.0f / 60.0f);
    EXPECT_EQ(f.coreBuilt, 1);
    EXPECT_FALSE(f.flags.IsFeatureEnabled("B")) << "the core scene saw the authored state";
    f.Run(1.0f / 60.0f);
    EXPECT_EQ(f.engine.GetScenes().GetSceneByBuildIndex(0), nullptr) << "the start-up scene unloaded itself";
    EXPECT_NE(f.engine.GetScenes().GetSceneByName("Core"), nullptr);
}

TEST(VornGameLoader, WaitingHoldsTheCoreSceneUntilTheFlagsResolveThenLoadsTheFurtherScenesAndLeaves) {
    test::StartupFixture f(test::Fetch(Outcome::Completes, 0.5f, {{"B", "true"}}));
    f.further = {"Extra1", "Extra2"};
    int extras = 0;
    int index = 5;
    for (const char* name : {"Extra1", "Extra2"})
        f.engine.GetScenes().RegisterScene(name, index++, [&extras](engine::Scene&) { ++extras; });
    f.Load(true, true);
    // 0.4 s is short of the 0.5 s fetch and 0.4 + 0.2 = 0.6 s is past it, so the core scene must
    // appear during the second run.
    f.Run(0.4f);
    EXPECT_EQ(f.coreBuilt, 0);
    EXPECT_NE(f.engine.GetScenes().GetSceneByBuildIndex(0), nullptr);
    f.Run(0.2f);
    EXPECT_EQ(f.coreBuilt, 1);
    EXPECT_TRUE(f.flags.IsFeatureEnabled("B")) << "the core scene was made after the flags resolved";
    f.Run(0.1f);
    EXPECT_EQ(extras, 2);
    EXPECT_EQ(f.engine.GetScenes().GetSceneByBuildIndex(0), nullptr);
    EXPECT_EQ(f.coreBuilt, 1) << "loaded once";
}

TEST(VornGameLoader, AnEmptyListOfFurtherScenesStillUnloadsTheStartupSceneOnceTheCoreHasLoaded) {
    test::StartupFixture f(test::Fetch(Outcome::Completes, 0.0f));
    f.Load(true, true);
    f.Run(0.1f);
    EXPECT_EQ(f.coreBuilt, 1);
    EXPECT_EQ(f.engine.GetScenes().GetSceneByBuildIndex(0), nullptr);
    EXPECT_EQ(f.engine.GetScenes().SceneCount(), 1u);
}

TEST(VornGameLoader, ALoaderMadeAfterTheFlagsResolvedStillLoadsTheCoreScene) {
    test::StartupFixture f(test::Fetch(Outcome::Completes, 0.0f));
    f.Load(false);
    f.Run(0.1f);
    ASSERT_TRUE(game::VornRemoteConfigController::IsResolved());
    engine::Scene* startup = f.engine.GetScenes().GetSceneByBuildIndex(0);
    ASSERT_NE(startup, nullptr);
    // The flags resolved before this loader existed, so it has to look at the state already
    // reached; waiting for a new signal would never load the core scene.
    auto& late = startup->CreateGameObject("LateLoader").AddComponent<game::VornGameLoader>();
    late.waitForRemoteConfiguration = true;
    f.Run(0.1f);
    EXPECT_EQ(f.coreBuilt, 1);
}

}  // namespace
