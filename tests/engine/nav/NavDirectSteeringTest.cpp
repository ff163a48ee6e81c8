/*
 * Walks agents with direct steering over a flat strip of track and checks where they go, how fast,
 * and when they count as arrived. The fixture builds the strip before a test starts, and MakeAgent
 * then puts an agent on it. A test gives the agent a destination, advances the shared world in
 * fixed steps, and reads the result back from the agent's transform and velocity. Nothing moves
 * between updates, so positions taken before and after a run of steps can be compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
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
using engine::NavSteering;
using engine::NavWorld;
using engine::Vec3;

// A fixed step lets frame counts stand for time: 30 updates are half a second and 60 * 5 are five
// seconds.
constexpr float kStep = 1.0f / 60.0f;
constexpr float kHalfWidth = 2.0f;
constexpr float kLength = 40.0f;
constexpr float kMeshRadius = 0.1f;
constexpr float kSpeed = 6.0f;

// A strip of track: walkable from x -2 to 2 and z 0 to 40, eroded by the mesh's agent radius.
NavMeshBuildInput Track() {
    NavMeshBuildInput input;
    input.walkables = {NavBox{Vec3(-kHalfWidth, -0.1f, 0.0f), Vec3(kHalfWidth, 0.0f, kLength)}};
    input.cellSize = 0.1f;
    input.agentRadius = kMeshRadius;
    return input;
}

// Height is left out, so a mesh surface lying slightly above or below the piece does not count as
// distance.
float FlatDistance(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class NavDirectSteeringTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs on a world without a
    // mesh.
    void SetUp() override { ASSERT_TRUE(world->Build(Track())); }

    // The object is placed before the component is added, so the agent starts at the given point.
    // Its parameters are read, changed and written back, which keeps the defaults of those not
    // named here. The default acceleration reaches full speed in 6 / 200 = 0.03 s, about two
    // steps.
    NavAgent& MakeAgent(const Vec3& at, float acceleration = 200.0f) {
        GameObject& object = scene.CreateGameObject("member");
        object.GetTransform().SetPosition(at);
        NavAgent& agent = object.AddComponent<NavAgent>(*world);
        engine::NavAgentParams params = agent.Params();
        params.steering = NavSteering::Direct;
        params.radius = 0.05f;
        params.speed = kSpeed;
        params.acceleration = acceleration;
        agent.SetParams(params);
        return agent;
    }

    // Steps the world at least once before asking, so an agent that has already arrived costs one
    // more step. The default limit of 600 frames is ten seconds, enough for 60 units at full
    // speed, which is more than the strip is long.
    bool RunUntilReached(NavAgent& agent, int maxFrames = 60 * 10) {
        for (int i = 0; i < maxFrames; ++i) {
            world->Update(kStep);
            if (agent.HasReachedDestination())
                return true;
        }
        return false;
    }

    // Where the ground really is: the mesh finds itself right under the point.
    bool OnGround(const Vec3& p) const {
        // Sampling pulls a point beyond the edge sideways onto the mesh or finds nothing, so a
        // sideways shift of a millimetre or more means the point is off the ground.
        Vec3 found;
        return world->SamplePosition(p, 0.05f, found) && FlatDistance(found, p) < 1e-3f;
    }

    // Members are destroyed in reverse order, so the scenes and the agents in them go while the
    // world they refer to still exists. Keep it declared first.
    std::unique_ptr<NavWorld> world = std::make_unique<NavWorld>();
    engine::SceneManager scenes;
    // Bound from the manager above, so it has to be declared after it.
    engine::Scene& scene = scenes.CreateScene("Track");
};

TEST_F(NavDirectSteeringTest, ReachesItsDestinationStopsWithinTheStoppingDistanceAndReportsItsVelocity) {
    struct Case {
        float stopping;
        float acceleration;
    };
    // The last case pairs a wide stopping distance with slow braking: from full speed it needs 6 *
    // 6 / (2 * 40) = 0.45 units to stop.
    for (const Case c : {Case{0.0f, 200.0f}, Case{0.5f, 200.0f}, Case{1.5f, 40.0f}}) {
        NavAgent& agent = MakeAgent(Vec3(0.0f, 0.0f, 2.0f), c.acceleration);
        agent.SetStoppingDistance(c.stopping);
        const Vec3 target(1.0f, 0.0f, 12.0f);
        ASSERT_TRUE(agent.SetDestination(target));
        EXPECT_FALSE(agent.HasReachedDestination());
        // Half a second covers at most 3 of the roughly 10 units to the target, so no case has
        // begun to brake yet.
        for (int i = 0; i < 30; ++i)
            world->Update(kStep);
        // Half a second in: walking at full speed towards the target.
        const Vec3 v = agent.Velocity();
        EXPECT_NEAR(glm::length(v), kSpeed, 0.05f) << c.stopping;
        // A dot product above 0.99 keeps the heading within about 8 degrees of the straight line.
        EXPECT_GT(glm::dot(glm::normalize(v), glm::normalize(target - Vec3(0.0f, 0.0f, 2.0f))), 0.99f);
        ASSERT_TRUE(RunUntilReached(agent)) << c.stopping;
        const float left = FlatDistance(agent.GetTransform().Position(), target);
        // With a stopping distance of zero, a hundredth of a unit still counts as arrived.
        EXPECT_LE(left, std::max(c.stopping, 0.01f) + 1e-4f) << c.stopping;
        EXPECT_NEAR(agent.RemainingDistance(), left, 1e-4f);
        // Stopped: still the next steps, and it says so.
        const Vec3 stood = agent.GetTransform().Position();
        for (int i = 0; i < 10; ++i)
            world->Update(kStep);
        EXPECT_EQ(agent.GetTransform().Position(), stood);
        EXPECT_EQ(agent.Velocity(), Vec3(0.0f));
        EXPECT_TRUE(agent.HasReachedDestination());
        // The next case starts a new agent from the same spot, so this one is removed first.
        agent.GetGameObject().Destroy();
    }
}

// The destination is set to the agent's own position while it runs. It counts as reached at once,
// yet the speed must fall by 40 / 60 = 0.667 a step instead of dropping to zero: 6 / 0.667 gives
// nine steps.
TEST_F(NavDirectSteeringTest, ToldToStopWhereItRunsItBrakesAtItsAcceleration) {
    constexpr float kBraking = 40.0f;
    NavAgent& agent = MakeAgent(Vec3(0.0f, 0.0f, 2.0f), kBraking);
    agent.SetDestination(Vec3(0.0f, 0.0f, 30.0f));
    for (int i = 0; i < 30; ++i)
        world->Update(kStep);
    const Vec3 stopAt = agent.GetTransform().Position();
    agent.SetDestination(stopAt);
    EXPECT_TRUE(agent.HasReachedDestination());
    float speed = glm::length(agent.Velocity());
    // The braking sums below start from full speed, so the test ends here if it was not reached.
    ASSERT_NEAR(speed, kSpeed, 0.05f);
    int frames = 0;
    // The frame limit ends the loop even if the agent never comes to rest.
    while (speed > 0.0f && frames < 60) {
        world->Update(kStep);
        const float slower = glm::length(agent.Velocity());
        // The last step can lose no more speed than is left, hence the minimum.
        EXPECT_NEAR(speed - slower, std::min(speed, kBraking * kStep), 0.02f) << "frame " << frames;
        speed = slower;
        ++frames;
    }
    EXPECT_EQ(frames, static_cast<int>(std::ceil(kSpeed / (kBraking * kStep))));
    // v^2 / 2a beyond where it was told to stop, give or take a step.
    const float beyond = agent.GetTransform().Position().z - stopAt.z;
    // 36 / 80 = 0.45 units, with a tolerance of one step at full speed, 0.1.
    EXPECT_NEAR(beyond, kSpeed * kSpeed / (2.0f * kBraking), kSpeed * kStep);
}

TEST_F(NavDirectSteeringTest, ADisabledAgentNeitherMovesNorTakesDestinations) {
    NavAgent& agent = MakeAgent(Vec3(0.0f, 0.0f, 2.0f));
    ASSERT_TRUE(agent.SetDestination(Vec3(0.0f, 0.0f, 20.0f)));
    // One step gets the agent moving before it is switched off, so the zero velocity checked later
    // shows that disabling clears it.
    world->Update(kStep);
    agent.SetEnabled(false);
    const Vec3 stood = agent.GetTransform().Position();
    EXPECT_FALSE(agent.IsOnNavMesh());
    // The refusal is expected, so the console is muted for this one call and turned on again
    // straight after.
    engine::log::SetConsoleEnabled(false);
    EXPECT_FALSE(agent.SetDestination(Vec3(0.0f, 0.0f, 30.0f)));
    engine::log::SetConsoleEnabled(true);
    for (int i = 0; i < 60; ++i)
        world->Update(kStep);
    EXPECT_EQ(agent.GetTransform().Position(), stood);
    EXPECT_EQ(agent.Velocity(), Vec3(0.0f));
    EXPECT_EQ(world->CrowdAgentCount(), 0);
    // Back on, it starts from where it stands with no destination.
    agent.SetEnabled(true);
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.HasDestination());
    world->Update(kStep);
    EXPECT_EQ(agent.GetTransform().Position(), stood);
}

TEST_F(NavDirectSteeringTest, APlaceOffTheMeshLeavesTheAgentAtTheEdgeNearestItAndNeverOffTheGround) {
    struct Case {
        const char* name;
        Vec3 start;
        Vec3 target;
        // Where it ends up, on the edge of the eroded strip.
        Vec3 expected;
    };
    // 2.0 - 0.1 = 1.9. The target's height plays no part in the expected places: the one at y 3
    // still ends on the ground at z 0.1.
    const float edge = kHalfWidth - kMeshRadius;
    const Case cases[] = {
        {"beside the right edge", Vec3(0.0f, 0.0f, 10.0f), Vec3(5.0f, 0.0f, 10.0f), Vec3(edge, 0.0f, 10.0f)},
        {"ahead and to the left", Vec3(0.0f, 0.0f, 10.0f), Vec3(-4.0f, 0.0f, 14.0f),
         Vec3(-edge, 0.0f, 14.0f)},
        {"past the end", Vec3(1.0f, 0.0f, 35.0f), Vec3(1.0f, 0.0f, 50.0f),
         Vec3(1.0f, 0.0f, kLength - kMeshRadius)},
        {"behind the start, high up", Vec3(0.0f, 0.0f, 3.0f), Vec3(-1.0f, 3.0f, -6.0f),
         Vec3(-1.0f, 0.0f, kMeshRadius)},
    };
    for (const Case& c : cases) {
        NavAgent& agent = MakeAgent(c.start);
        // The return value is not checked, since only the place where the agent ends up matters
        // here.
        agent.SetDestination(c.target);
        // Five seconds are far more than the longest way, just under 5 units, so most of the
        // frames test standing at the edge. The asserts end the test at the first bad frame.
        for (int i = 0; i < 60 * 5; ++i) {
            world->Update(kStep);
            const Vec3 p = agent.GetTransform().Position();
            ASSERT_TRUE(OnGround(p)) << c.name << " frame " << i << " at " << p.x << ", " << p.z;
            ASSERT_NEAR(p.y, 0.0f, 0.06f) << c.name;
        }
        // The tolerance leaves room for one cell of 0.1, as the eroded edge follows the voxel
        // grid.
        EXPECT_LT(FlatDistance(agent.GetTransform().Position(), c.expected), 0.12f) << c.name;
        EXPECT_TRUE(agent.IsOnNavMesh()) << c.name;
        // Pressed against the edge it stands still rather than creeping.
        EXPECT_LT(glm::length(agent.Velocity()), 0.1f) << c.name;
        agent.GetGameObject().Destroy();
    }
}

TEST_F(NavDirectSteeringTest, AFormationFollowsItsMovingCentreInPlaceEvenWhereItsOuterPlacesLeaveTheTrack) {
    constexpr int kMembers = 100;
    constexpr float kRunSpeed = 5.0f;
    std::vector<Vec3> offsets;
    std::vector<NavAgent*> agents;
    for (int i = 0; i < kMembers; ++i) {
        // Places spiral outwards: each turns about 2.4 radians further, and the radius grows with
        // the square root of the index, which keeps the spacing even. The outermost lies sqrt(99)
        // * 0.12 = 1.19 from the centre, so the whole formation starts on the track.
        const float angle = static_cast<float>(i) * 2.3999631f;
        const float r = std::sqrt(static_cast<float>(i)) * 0.12f;
        offsets.emplace_back(std::cos(angle) * r, 0.0f, std::sin(angle) * r);
        agents.push_back(&MakeAgent(Vec3(0.0f, 0.0f, 3.0f) + offsets.back()));
    }
    Vec3 centre(0.0f, 0.0f, 3.0f);
    // The centre moves at 5, slower than the agents' 6, so members can catch up, and it ends at z
    // 28, well before the end of the strip. Its sideways drift stops at x 1.7, which puts the
    // outermost places near 2.9, beyond the edge at 1.9.
    for (int frame = 0; frame < 60 * 5; ++frame) {
        centre.z += kRunSpeed * kStep;
        // Steered towards the right edge in the last two seconds: the outer members' places leave the track.
        if (frame >= 180)
            centre.x = std::min(centre.x + 2.0f * kStep, kHalfWidth - 0.3f);
        // Places are handed out anew before each step, so the agents must keep their pace through
        // constant changes of destination.
        for (int i = 0; i < kMembers; ++i)
            agents[i]->SetDestination(centre + offsets[i]);
        world->Update(kStep);
        for (int i = 0; i < kMembers; ++i)
            ASSERT_TRUE(OnGround(agents[i]->GetTransform().Position()))
                << "member " << i << " frame " << frame;
    }
    // Places short of x 1.85 must be kept to within 5 / 60 + 0.02 = 0.103. The others are expected
    // at the right edge only: with the centre at 1.7, even the leftmost place has a positive x.
    for (int i = 0; i < kMembers; ++i) {
        const Vec3 place = centre + offsets[i];
        const Vec3 p = agents[i]->GetTransform().Position();
        if (std::abs(place.x) < kHalfWidth - kMeshRadius - 0.05f)
            // A place on the track is kept up with, a step behind at most.
            EXPECT_LT(FlatDistance(p, place), kRunSpeed * kStep + 0.02f) << "member " << i;
        else
            EXPECT_NEAR(p.x, kHalfWidth - kMeshRadius, 0.12f) << "member " << i;
    }
}

TEST_F(NavDirectSteeringTest, MovedByHandOrSwitchedBetweenSteeringsItCarriesOnFromWhereItStands) {
    NavAgent& agent = MakeAgent(Vec3(0.0f, 0.0f, 2.0f));
    const Vec3 target(0.0f, 0.0f, 8.0f);
    agent.SetDestination(target);
    world->Update(kStep);
    // Puts the agent beyond its target, so carrying on means turning back from z 20 towards z 8.
    // One step moves it at most 0.1.
    agent.GetTransform().SetPosition(Vec3(1.0f, 0.0f, 20.0f));
    world->Update(kStep);
    const Vec3 p = agent.GetTransform().Position();
    EXPECT_LT(p.z, 20.0f);  // walking back towards the target from where it was put
    EXPECT_NEAR(p.x, 1.0f, 0.2f);

    // The same parameters serve both switches, so nothing but the steering changes. Position and
    // destination must survive the first switch, and the arrival the second.
    engine::NavAgentParams params = agent.Params();
    params.steering = NavSteering::Crowd;
    agent.SetParams(params);
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_EQ(agent.GetTransform().Position(), p);
    EXPECT_TRUE(agent.HasDestination());
    ASSERT_TRUE(RunUntilReached(agent));
    params.steering = NavSteering::Direct;
    agent.SetParams(params);
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_TRUE(agent.HasReachedDestination());
    EXPECT_LT(FlatDistance(agent.GetTransform().Position(), target), 0.02f);
}

TEST_F(NavDirectSteeringTest, OnARaisedFlatPieceEveryStepStandsAtThePiecesHeightAndStaysOnTheMesh) {
    NavMeshBuildInput raised = Track();
    raised.walkables = {NavBox{Vec3(-kHalfWidth, 0.0f, 0.0f), Vec3(kHalfWidth, 0.75f, kLength)}};
    // Replaces the fixture's strip before any agent is made, so the agent only ever knows the
    // raised one.
    ASSERT_TRUE(world->Build(raised));
    Vec3 top;
    // The height is taken from the mesh, not from the piece's 0.75, because the steps below are
    // compared with it exactly.
    ASSERT_TRUE(world->SamplePosition(Vec3(0.0f, 1.0f, 5.0f), 1.0f, top));
    NavAgent& agent = MakeAgent(Vec3(-1.0f, 0.75f, 3.0f));
    ASSERT_TRUE(agent.SetDestination(Vec3(1.5f, 0.75f, 30.0f)));

    // The way is about 27 units, 4.5 seconds at full speed, so six seconds are enough. The loop
    // also ends when time runs out, hence the check after it.
    for (int i = 0; i < 60 * 6 && !agent.HasReachedDestination(); ++i) {
        world->Update(kStep);
        const Vec3 at = agent.GetTransform().Position();
        ASSERT_EQ(at.y, top.y) << "step " << i;
        ASSERT_TRUE(OnGround(at)) << "step " << i;
    }
    EXPECT_TRUE(agent.HasReachedDestination());
}

// Here the whole object is made inactive instead of the agent being disabled. The middle one of
// three is taken, so its neighbours must go on working both while it is gone and after it is back.
TEST_F(NavDirectSteeringTest, ASwitchedOffAgentLeavesTheStepAndRejoinsItInItsPlace) {
    NavAgent& first = MakeAgent(Vec3(-1.0f, 0.0f, 2.0f));
    NavAgent& pooled = MakeAgent(Vec3(0.0f, 0.0f, 2.0f));
    NavAgent& last = MakeAgent(Vec3(1.0f, 0.0f, 2.0f));
    EXPECT_EQ(world->CrowdAgentCount(), 3);
    const Vec3 stood = pooled.GetTransform().Position();
    pooled.GetGameObject().SetActive(false);
    EXPECT_EQ(world->CrowdAgentCount(), 2);
    for (NavAgent* agent : {&first, &last})
        ASSERT_TRUE(agent->SetDestination(agent->GetTransform().Position() + Vec3(0.0f, 0.0f, 10.0f)));
    for (int i = 0; i < 30; ++i)
        world->Update(kStep);
    EXPECT_EQ(pooled.GetTransform().Position(), stood);

    pooled.GetGameObject().SetActive(true);
    EXPECT_EQ(world->CrowdAgentCount(), 3);
    ASSERT_TRUE(pooled.SetDestination(Vec3(0.0f, 0.0f, 12.0f)));
    // The agents are waited for in turn while all of them move. One that arrived during an earlier
    // wait returns after a single further step.
    for (NavAgent* agent : {&first, &pooled, &last})
        EXPECT_TRUE(RunUntilReached(*agent));
    EXPECT_LT(FlatDistance(pooled.GetTransform().Position(), Vec3(0.0f, 0.0f, 12.0f)), 0.02f);
}

}  // namespace
