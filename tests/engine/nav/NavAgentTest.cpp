/*
 * Drives NavAgent components over a flat floor and checks how they join, walk, stop and leave the
 * crowd of a NavWorld. The fixture builds the mesh, MakeAgent puts an agent on a new scene object,
 * and world->Update moves the agents and writes their positions back to the transforms. Tests set
 * destinations on the agent and read the result from the transform, the agent's own queries or the
 * world's counters. Much of the coverage is about membership: disabling, a full crowd, a mesh
 * built late, a world destroyed early. The last test does without a world altogether.
 */
#include "engine/nav/NavAgent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace {

using engine::GameObject;
using engine::NavAgent;
using engine::NavBox;
using engine::NavMeshBuildInput;
using engine::NavWorld;
using engine::Vec3;

// One fixed step of a sixtieth of a second, so 60 updates are one second and the frame counts
// below read as times.
constexpr float kStep = 1.0f / 60.0f;

// A floor of 20 by 20 with its top at y = 0. The walkable area ends about 0.3 inside the piece,
// the agent radius, so the tests keep their targets away from the rim.
NavMeshBuildInput Floor() {
    NavMeshBuildInput input;
    input.walkables = {NavBox{Vec3(0.0f, -0.1f, 0.0f), Vec3(20.0f, 0.0f, 20.0f)}};
    input.agentRadius = 0.3f;
    return input;
}

// Compares x and z alone, because the height of the mesh may differ a little from the real
// surface.
float FlatDistance(const Vec3& a, const Vec3& b) {
    return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
}

// The world sits behind a pointer so that tests can replace or destroy it while agents still
// exist. Members are destroyed in reverse order, so the scenes go before the world in an ordinary
// test.
class NavAgentTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world->Build(Floor())); }

    NavAgent& MakeAgent(const Vec3& at, const std::string& name = "member") {
        GameObject& object = scene.CreateGameObject(name);
        // The position must be set before the component is added, since the agent joins the mesh
        // where its object stands at that moment.
        object.GetTransform().SetPosition(at);
        return object.AddComponent<NavAgent>(*world);
    }

    // Steps until the agent reports arrival; false when it never does.
    bool RunUntilReached(NavAgent& agent, int maxFrames = 60 * 30) {
        // Steps before asking, so arrival is judged after at least one update. The default limit
        // of 1800 steps is 30 seconds.
        for (int i = 0; i < maxFrames; ++i) {
            world->Update(kStep);
            if (agent.HasReachedDestination()) {
                return true;
            }
        }
        return false;
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            world->Update(kStep);
        }
    }

    std::unique_ptr<NavWorld> world = std::make_unique<NavWorld>();
    engine::SceneManager scenes;
    // Refers into scenes and is initialised from it, so it has to be declared after it.
    engine::Scene& scene = scenes.CreateScene("Track");
};

TEST_F(NavAgentTest, NewAgentStandsOnTheMeshWhereItsObjectIs) {
    // Starts 0.4 above the floor: x and z are kept, while y is pulled down to the mesh within 0.1.
    NavAgent& agent = MakeAgent(Vec3(3.0f, 0.4f, 4.0f));
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_EQ(world->CrowdAgentCount(), 1);
    const Vec3 p = agent.GetTransform().Position();
    EXPECT_NEAR(p.x, 3.0f, 1e-3f);
    EXPECT_NEAR(p.z, 4.0f, 1e-3f);
    EXPECT_NEAR(p.y, 0.0f, 0.1f);
    EXPECT_FALSE(agent.HasDestination());
    EXPECT_EQ(agent.Velocity(), Vec3(0.0f));
}

TEST_F(NavAgentTest, AgentReachesItsDestinationAndStopsWithinItsStoppingDistance) {
    for (float stopping : {0.0f, 0.5f, 2.0f}) {
        // A fresh world for each distance, so the agent of the previous round is not standing in
        // the way at the destination. That agent's object stays in the scene without a world.
        world = std::make_unique<NavWorld>();
        ASSERT_TRUE(world->Build(Floor()));
        NavAgent& agent = MakeAgent(Vec3(2.0f, 0.0f, 2.0f), "stop " + std::to_string(stopping));
        agent.SetStoppingDistance(stopping);
        const Vec3 destination(15.0f, 0.0f, 12.0f);
        ASSERT_TRUE(agent.SetDestination(destination));
        world->Update(kStep);
        // One update must be enough to get a path and start moving.
        EXPECT_GT(glm::length(agent.Velocity()), 0.0f) << stopping;
        ASSERT_TRUE(RunUntilReached(agent)) << stopping;
        // Braking takes a few frames; then it stands still for good.
        Run(120);
        const Vec3 rest = agent.GetTransform().Position();
        // With a stopping distance of 2 the agent may rest up to 2.05 from the destination, and
        // with 0 up to 0.05.
        EXPECT_LE(FlatDistance(rest, destination), stopping + 0.05f) << stopping;
        if (stopping > 0.0f) {
            // Braking eats into the stopping distance but never runs through the destination.
            EXPECT_GT(FlatDistance(rest, destination), 0.1f) << stopping;
        }
        EXPECT_EQ(agent.Velocity(), Vec3(0.0f)) << stopping;
        EXPECT_TRUE(agent.HasReachedDestination());
        EXPECT_LE(agent.RemainingDistance(), stopping + 0.05f);
        Run(60);
        // Compared exactly: an agent at rest must not jitter, not even by a rounding error.
        EXPECT_EQ(agent.GetTransform().Position(), rest) << stopping;
    }
}

TEST_F(NavAgentTest, RemainingDistanceShrinksAsTheAgentWalks) {
    NavAgent& agent = MakeAgent(Vec3(2.0f, 0.0f, 10.0f));
    ASSERT_TRUE(agent.SetDestination(Vec3(18.0f, 0.0f, 10.0f)));
    Run(2);
    const float early = agent.RemainingDistance();
    // The way from x = 2 to x = 18 is straight, so about 16 remain after two steps.
    EXPECT_NEAR(early, 16.0f, 0.5f);
    Run(60);
    EXPECT_LT(agent.RemainingDistance(), early - 1.0f);
    EXPECT_FALSE(agent.HasReachedDestination());
}

TEST_F(NavAgentTest, DisablingTakesTheAgentOutAndEnablingPutsItBackWhereItsObjectStands) {
    NavAgent& agent = MakeAgent(Vec3(2.0f, 0.0f, 2.0f));
    ASSERT_TRUE(agent.SetDestination(Vec3(18.0f, 0.0f, 18.0f)));
    Run(30);
    // Switched off in the middle of a walk, so the zero velocity and the lost destination below
    // are real changes.
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_EQ(world->CrowdAgentCount(), 0);
    EXPECT_EQ(agent.Velocity(), Vec3(0.0f));
    EXPECT_FALSE(agent.SetDestination(Vec3(5.0f, 0.0f, 5.0f)));

    // Game code moves the object while the agent is off; the crowd no longer touches it.
    agent.GetTransform().SetPosition(Vec3(10.0f, 0.3f, 5.0f));
    Run(30);
    // Exact equality: neither the old path nor a snap to the mesh may touch the object while the
    // agent is off, not even its height of 0.3.
    EXPECT_EQ(agent.GetTransform().Position(), Vec3(10.0f, 0.3f, 5.0f));

    agent.SetEnabled(true);
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_EQ(world->CrowdAgentCount(), 1);
    // The destination does not survive being switched off. The caller has to set it again, or the
    // agent stays where it is, as the last steps of this test show.
    EXPECT_FALSE(agent.HasDestination());
    const Vec3 back = agent.GetTransform().Position();
    EXPECT_NEAR(back.x, 10.0f, 1e-3f);
    EXPECT_NEAR(back.z, 5.0f, 1e-3f);
    EXPECT_NEAR(back.y, 0.0f, 0.1f);
    Run(30);
    EXPECT_NEAR(FlatDistance(agent.GetTransform().Position(), back), 0.0f, 1e-4f);
}

TEST_F(NavAgentTest, SwitchingTheObjectOffAlsoTakesTheAgentOut) {
    NavAgent& agent = MakeAgent(Vec3(2.0f, 0.0f, 2.0f));
    // Deactivating the object has to act on the agent as SetEnabled(false) does, and activating it
    // makes the agent rejoin at the object's new place.
    agent.GetGameObject().SetActive(false);
    EXPECT_FALSE(agent.IsOnNavMesh());
    agent.GetTransform().SetPosition(Vec3(7.0f, 0.0f, 7.0f));
    agent.GetGameObject().SetActive(true);
    ASSERT_TRUE(agent.IsOnNavMesh());
    EXPECT_NEAR(FlatDistance(agent.GetTransform().Position(), Vec3(7.0f, 0.0f, 7.0f)), 0.0f, 1e-3f);
}

// Game code may set the destination on each tick. Ten seconds of repeating it cost one request,
// even after the agent has arrived.
TEST_F(NavAgentTest, TheSameDestinationEveryTickAsksForOnePath) {
    NavAgent& agent = MakeAgent(Vec3(2.0f, 0.0f, 2.0f));
    const std::uint64_t before = world->PathRequestCount();
    for (int i = 0; i < 600; ++i) {
        ASSERT_TRUE(agent.SetDestination(Vec3(15.0f, 0.0f, 15.0f)));
        world->Update(kStep);
    }
    EXPECT_EQ(world->PathRequestCount() - before, 1u);
    EXPECT_TRUE(agent.HasReachedDestination());
}

TEST_F(NavAgentTest, ADriftingDestinationSlidesThePathWithoutNewRequests) {
    NavAgent& agent = MakeAgent(Vec3(2.0f, 0.0f, 2.0f));
    Vec3 target(4.0f, 0.0f, 4.0f);
    const std::uint64_t before = world->PathRequestCount();
    // The leader runs ahead a little every tick, the way a crowd's centre does.
    for (int i = 0; i < 360; ++i) {
        // 360 steps of 0.02 move the target by 7.2 in all, more than the jump of 6 that asks for a
        // new path below. The drift is therefore not measured from the place the path was first
        // asked for.
        target += Vec3(0.0f, 0.0f, 0.02f);
        ASSERT_TRUE(agent.SetDestination(target));
        world->Update(kStep);
    }
    EXPECT_EQ(world->PathRequestCount() - before, 1u);
    // The agent trails the target while it moves; two seconds with the target at rest let it close
    // the gap.
    Run(120);
    EXPECT_LT(FlatDistance(agent.GetTransform().Position(), target), 0.1f);

    // A jump beyond the retarget distance is a new path.
    ASSERT_TRUE(agent.SetDestination(target + Vec3(6.0f, 0.0f, 0.0f)));
    EXPECT_EQ(world->PathRequestCount() - before, 2u);
}

TEST_F(NavAgentTest, StandingStillWhereItIsNeverAsksForAPath) {
    NavAgent& agent = MakeAgent(Vec3(5.0f, 0.0f, 5.0f));
    agent.SetStoppingDistance(0.2f);
    for (int i = 0; i < 120; ++i) {
        // The destination is the agent's own position, so it counts as reached at once and no path
        // is needed.
        ASSERT_TRUE(agent.SetDestination(agent.GetTransform().Position()));
        world->Update(kStep);
    }
    EXPECT_EQ(world->PathRequestCount(), 0u);
    EXPECT_TRUE(agent.HasReachedDestination());
    EXPECT_EQ(agent.Velocity(), Vec3(0.0f));
}

// A position written from outside wins over the one the crowd keeps. After one update the agent is
// still near the new place and has not been pulled back to its old path.
TEST_F(NavAgentTest, MovingTheObjectByHandRestartsTheWalkFromThere) {
    NavAgent& agent = MakeAgent(Vec3(2.0f, 0.0f, 2.0f));
    const Vec3 destination(18.0f, 0.0f, 2.0f);
    ASSERT_TRUE(agent.SetDestination(destination));
    Run(30);
    agent.GetTransform().SetPosition(Vec3(10.0f, 0.0f, 15.0f));
    world->Update(kStep);
    EXPECT_LT(FlatDistance(agent.GetTransform().Position(), Vec3(10.0f, 0.0f, 15.0f)), 0.2f);
    // Repeats the same destination while walking, as game code would, and gives up after 20
    // seconds.
    for (int i = 0; i < 60 * 20 && !agent.HasReachedDestination(); ++i) {
        ASSERT_TRUE(agent.SetDestination(destination));
        world->Update(kStep);
    }
    EXPECT_TRUE(agent.HasReachedDestination());
    EXPECT_LT(FlatDistance(agent.GetTransform().Position(), destination), 0.1f);
}

TEST_F(NavAgentTest, ADestinationFarFromAnyGroundIsRefused) {
    NavAgent& agent = MakeAgent(Vec3(2.0f, 0.0f, 2.0f));
    // The point lies 40 beyond the floor on both axes. It is refused before a path request is
    // counted.
    EXPECT_FALSE(agent.SetDestination(Vec3(60.0f, 0.0f, 60.0f)));
    EXPECT_FALSE(agent.HasDestination());
    EXPECT_EQ(world->PathRequestCount(), 0u);
}

TEST_F(NavAgentTest, AnAgentAwayFromTheGroundStaysOffWithOneWarning) {
    // Captures from before the agent is made, so the single warning covers both the failed joining
    // and the ten refused destinations.
    engine::LogCapture capture;
    NavAgent& agent = MakeAgent(Vec3(50.0f, 0.0f, 50.0f), "stray");
    EXPECT_FALSE(agent.IsOnNavMesh());
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(agent.SetDestination(Vec3(5.0f, 0.0f, 5.0f)));
        world->Update(kStep);
    }
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "'stray'"), 1);
    // The object is left where it was, not pulled to the nearest ground.
    EXPECT_EQ(agent.GetTransform().Position(), Vec3(50.0f, 0.0f, 50.0f));
}

TEST_F(NavAgentTest, StandsStillWhileScaledTimeStandsStill) {
    NavAgent& agent = MakeAgent(Vec3(2.0f, 0.0f, 2.0f));
    ASSERT_TRUE(agent.SetDestination(Vec3(15.0f, 0.0f, 2.0f)));
    Run(10);
    const Vec3 at = agent.GetTransform().Position();
    for (int i = 0; i < 30; ++i) {
        // A step of zero, as when the game is paused, must leave the position exactly as it was
        // although the agent has a destination.
        world->Update(0.0f);
    }
    EXPECT_EQ(agent.GetTransform().Position(), at);
}

TEST_F(NavAgentTest, AgentsMadeBeforeTheMeshJoinWhenItIsBuilt) {
    // Replaces the fixture's finished world with one that has no mesh yet.
    world = std::make_unique<NavWorld>();
    NavAgent& agent = MakeAgent(Vec3(4.0f, 0.0f, 4.0f));
    EXPECT_FALSE(agent.IsOnNavMesh());
    // Building the mesh takes in the agents already waiting; they need no call of their own.
    ASSERT_TRUE(world->Build(Floor()));
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_TRUE(agent.SetDestination(Vec3(8.0f, 0.0f, 4.0f)));
}

TEST_F(NavAgentTest, AFullCrowdLeavesTheExtraAgentOff) {
    engine::NavCrowdSettings settings;
    settings.maxAgents = 2;
    // The limit is set before any agent exists in this world.
    world->SetCrowdSettings(settings);
    NavAgent& a = MakeAgent(Vec3(2.0f, 0.0f, 2.0f), "a");
    NavAgent& b = MakeAgent(Vec3(4.0f, 0.0f, 2.0f), "b");
    // Starts after a and b have joined, so the count concerns c alone.
    engine::LogCapture capture;
    NavAgent& c = MakeAgent(Vec3(6.0f, 0.0f, 2.0f), "c");
    EXPECT_TRUE(a.IsOnNavMesh());
    EXPECT_TRUE(b.IsOnNavMesh());
    EXPECT_FALSE(c.IsOnNavMesh());
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "crowd is full"), 1);
    // A freed place is taken by the next agent switched on.
    a.SetEnabled(false);
    // Joining is tried again when an agent is switched on, so c goes off and on once a has given
    // up its place.
    c.SetEnabled(false);
    c.SetEnabled(true);
    EXPECT_TRUE(c.IsOnNavMesh());
}

// The agent's World() turns null when the world goes, so later calls must not reach into freed
// memory. Refusing a destination, switching off and on and destroying the object give one warning
// between them.
TEST_F(NavAgentTest, AgentOutlivingItsWorldIsHarmless) {
    NavAgent& agent = MakeAgent(Vec3(2.0f, 0.0f, 2.0f));
    world.reset();
    EXPECT_EQ(agent.World(), nullptr);
    EXPECT_FALSE(agent.IsOnNavMesh());
    engine::LogCapture capture;
    EXPECT_FALSE(agent.SetDestination(Vec3(5.0f, 0.0f, 5.0f)));
    agent.SetEnabled(false);
    agent.SetEnabled(true);
    agent.GetGameObject().Destroy();
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1);
}

TEST_F(NavAgentTest, DestroyedAgentLeavesTheCrowd) {
    NavAgent& agent = MakeAgent(Vec3(2.0f, 0.0f, 2.0f));
    MakeAgent(Vec3(6.0f, 0.0f, 2.0f));
    EXPECT_EQ(world->AgentCount(), 2);
    agent.GetGameObject().Destroy();
    // Both counts drop at once, without waiting for an update. The steps that follow show that the
    // world no longer uses the destroyed agent.
    EXPECT_EQ(world->AgentCount(), 1);
    EXPECT_EQ(world->CrowdAgentCount(), 1);
    Run(5);
}

TEST_F(NavAgentTest, ACrowdHeadingForOnePointSpreadsOutInsteadOfStacking) {
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 20; ++i) {
        // Five to a row with 0.8 between neighbours: agent 7 stands in column 2, row 1, at (3.6,
        // 2.8). With a radius of 0.3 two agents need 0.6, so none overlap at the start.
        NavAgent& agent = MakeAgent(Vec3(2.0f + 0.8f * (i % 5), 0.0f, 2.0f + 0.8f * (i / 5)));
        engine::NavAgentParams params = agent.Params();
        params.radius = 0.3f;
        agent.SetParams(params);
        agent.SetStoppingDistance(0.1f);
        agents.push_back(&agent);
    }
    for (int frame = 0; frame < 60 * 10; ++frame) {
        for (NavAgent* agent : agents) {
            agent->SetDestination(Vec3(12.0f, 0.0f, 12.0f));
        }
        world->Update(kStep);
    }
    float closest = 1e9f;
    for (size_t i = 0; i < agents.size(); ++i) {
        for (size_t j = i + 1; j < agents.size(); ++j) {
            // Keeps the smallest distance over all 190 pairs; a single stacked pair is enough to
            // fail.
            closest = std::min(closest, FlatDistance(agents[i]->GetTransform().Position(),
                                                     agents[j]->GetTransform().Position()));
        }
    }
    // Two radii apart when packed; allow the solver some overlap but no stacking.
    EXPECT_GT(closest, 0.3f);
}

}  // namespace

namespace {

// The component is added without a world. Two warnings are logged in all and one of them names the
// object, so asking for a second destination does not repeat it.
TEST(NavAgentWithoutWorld, OutsideAnEngineItWarnsOnceAndNeverMoves) {
    engine::SceneManager scenes;
    engine::GameObject& object = scenes.CreateScene("Loose").CreateGameObject("loose");
    engine::LogCapture capture;
    engine::NavAgent& agent = object.AddComponent<engine::NavAgent>();
    EXPECT_EQ(agent.World(), nullptr);
    EXPECT_FALSE(agent.SetDestination(engine::Vec3(1.0f, 0.0f, 1.0f)));
    EXPECT_FALSE(agent.SetDestination(engine::Vec3(2.0f, 0.0f, 1.0f)));
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "'loose'"), 1);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 2);
}

}  // namespace
