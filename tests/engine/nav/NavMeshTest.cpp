/*
 * Builds navigation meshes from boxes and checks the points that sampling finds on them, from
 * simple floors to ground of several polygons. Later tests check that shortcuts do not change the
 * answers: ground built before, samples taken in a row and meshes kept in a folder are compared
 * with a fresh build or a full search, mostly for exact equality. The output point is often filled
 * with a marker value first, which shows whether a failed query left it alone.
 */
#include "engine/nav/NavMesh.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

using engine::NavBox;
using engine::NavMesh;
using engine::NavMeshBuildInput;
using engine::Vec3;

// Cells are 0.1 wide and 0.05 high, and erosion takes 0.2 off the outer sides. A floor from 0 to
// 10 is thus walkable from 0.2 to 9.8, and edge checks allow 0.11, one cell and a little more.
NavMeshBuildInput Ground(std::vector<NavBox> pieces) {
    NavMeshBuildInput input;
    input.walkables = std::move(pieces);
    input.cellSize = 0.1f;
    input.cellHeight = 0.05f;
    input.agentRadius = 0.2f;
    return input;
}

// A 10 x 10 floor from the origin, thin enough to count as a quad.
NavMeshBuildInput Floor() {
    return Ground({NavBox{Vec3(0.0f, -0.1f, 0.0f), Vec3(10.0f, 0.0f, 10.0f)}});
}

TEST(NavMesh, SamplingBeforeAnyBuildFindsNothing) {
    NavMesh mesh;
    // A marker value: it must still be there after the failed query.
    Vec3 out(7.0f);
    EXPECT_FALSE(mesh.IsBuilt());
    EXPECT_FALSE(mesh.SamplePosition(Vec3(5.0f, 0.0f, 5.0f), 1.0f, out));
    EXPECT_EQ(out, Vec3(7.0f));
}

TEST(NavMesh, PointAboveTheFloorSamplesTheFloorBelowIt) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(Floor()));
    EXPECT_GT(mesh.PolygonCount(), 0);
    Vec3 out;
    // The point is over the walkable part, so x and z must come back unchanged and only the height
    // moves. The height tolerance of 0.1 is two cell heights.
    ASSERT_TRUE(mesh.SamplePosition(Vec3(5.0f, 0.5f, 4.0f), 1.0f, out));
    EXPECT_NEAR(out.x, 5.0f, 1e-3f);
    EXPECT_NEAR(out.z, 4.0f, 1e-3f);
    EXPECT_NEAR(out.y, 0.0f, 0.1f);
}

TEST(NavMesh, PointsFartherThanTheRadiusFindNothingAndLeaveTheOutputAlone) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(Floor()));
    struct Case {
        Vec3 point;
        float radius;
    };
    // The third point is 0.5 outside the piece, but the walkable edge lies at 0.2, so it is 0.7
    // away and a radius of 0.5 falls short.
    const Case cases[] = {
        {Vec3(5.0f, 0.0f, 30.0f), 1.0f},  // beyond the far edge
        {Vec3(5.0f, 3.0f, 5.0f), 1.0f},   // high above
        {Vec3(-0.5f, 0.0f, 5.0f), 0.5f},  // off the eroded edge by more than the radius
        {Vec3(5.0f, 0.0f, 5.0f), -1.0f},  // nonsense radius
    };
    for (const Case& c : cases) {
        Vec3 out(42.0f);
        EXPECT_FALSE(mesh.SamplePosition(c.point, c.radius, out)) << c.point.x << "," << c.point.z;
        EXPECT_EQ(out, Vec3(42.0f));
    }
}

TEST(NavMesh, PointOffTheSideIsClampedOntoTheErodedEdge) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(Floor()));
    Vec3 out;
    // From x 10.5 the edge at 9.8 is 0.7 away, within the radius of 1.
    ASSERT_TRUE(mesh.SamplePosition(Vec3(10.5f, 0.0f, 5.0f), 1.0f, out));
    // The edge lies one agent radius inside the piece, give or take a cell.
    EXPECT_NEAR(out.x, 10.0f - 0.2f, 0.11f);
    EXPECT_NEAR(out.z, 5.0f, 0.05f);
    // Off a corner both axes are clamped. The walkable corner at (0.2, 0.2) is about 0.71 away.
    ASSERT_TRUE(mesh.SamplePosition(Vec3(-0.3f, 0.0f, -0.3f), 1.0f, out));
    EXPECT_NEAR(out.x, 0.2f, 0.11f);
    EXPECT_NEAR(out.z, 0.2f, 0.11f);
}

// A disc is open only if no part of it passes the eroded edge. At x 8.5 a radius of 1.5 reaches
// 10.0, past 9.8, while 1.1 reaches 9.6 and fits. A radius of zero asks about the point alone, and
// one that is not a number is refused.
TEST(NavMesh, GroundIsOpenAroundAPointOnlyWhereTheWholeDiscIsWalkable) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(Floor()));
    struct Case {
        const char* name;
        Vec3 point;
        float radius;
        bool open;
    };
    // The walkable floor ends 0.2 inside the piece, at 0.2 and 9.8.
    const Case cases[] = {
        {"the middle, a wide disc", Vec3(5.0f, 0.0f, 5.0f), 4.0f, true},
        {"the middle, no disc at all", Vec3(5.0f, 0.0f, 5.0f), 0.0f, true},
        {"a disc reaching over the edge", Vec3(8.5f, 0.0f, 5.0f), 1.5f, false},
        {"a disc just short of the edge", Vec3(8.5f, 0.0f, 5.0f), 1.1f, true},
        {"a point beside the floor", Vec3(10.5f, 0.0f, 5.0f), 0.1f, false},
        {"a point high above the floor", Vec3(5.0f, 3.0f, 5.0f), 0.5f, false},
        {"a broken radius", Vec3(5.0f, 0.0f, 5.0f), std::nanf(""), false},
    };
    for (const Case& c : cases) {
        // The marker must survive a refusal, while an open result has to overwrite it with the
        // ground point.
        Vec3 out(7.0f);
        EXPECT_EQ(mesh.IsOpenAround(c.point, c.radius, 1.0f, out), c.open) << c.name;
        if (c.open) {
            // The walkable point under it, as a search of that point would find it.
            Vec3 sampled;
            ASSERT_TRUE(mesh.SamplePosition(c.point, 1.0f, sampled)) << c.name;
            EXPECT_NEAR(glm::length(out - sampled), 0.0f, 1e-4f) << c.name;
        } else {
            EXPECT_EQ(out, Vec3(7.0f)) << c.name;
        }
    }
}

TEST(NavMesh, EveryAreaTypeIsSampled) {
    NavMesh mesh;
    // The two pieces meet at z 4 and differ in area, 0 and 7. Area 0 has to be walkable like the
    // other one.
    ASSERT_TRUE(mesh.Build(Ground({NavBox{Vec3(0.0f), Vec3(4.0f, 0.0f, 4.0f), 0},
                                   NavBox{Vec3(0.0f, 0.0f, 4.0f), Vec3(4.0f, 0.0f, 8.0f), 7}})));
    Vec3 out;
    EXPECT_TRUE(mesh.SamplePosition(Vec3(2.0f, 0.0f, 1.0f), 0.5f, out));
    EXPECT_TRUE(mesh.SamplePosition(Vec3(2.0f, 0.0f, 7.0f), 0.5f, out));
    EXPECT_NEAR(out.z, 7.0f, 1e-3f);
}

TEST(NavMesh, RaisedPieceIsSampledAtItsTop) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(Ground({NavBox{Vec3(0.0f, -0.1f, 0.0f), Vec3(4.0f, 0.0f, 4.0f)},
                                   NavBox{Vec3(6.0f, 0.0f, 0.0f), Vec3(10.0f, 2.0f, 4.0f)}})));
    Vec3 out;
    ASSERT_TRUE(mesh.SamplePosition(Vec3(8.0f, 2.3f, 2.0f), 0.5f, out));
    EXPECT_NEAR(out.y, 2.0f, 0.1f);
    // The point lies in the middle of the gap. Erosion moves the facing edges to 3.8 and 6.2, so
    // each is 1.2 away and a radius of 0.5 finds neither.
    EXPECT_FALSE(mesh.SamplePosition(Vec3(5.0f, 0.0f, 2.0f), 0.5f, out));
}

// Each input breaks one thing and is otherwise usable, so the error must name that one thing.
TEST(NavMesh, BadInputFailsWithOneErrorLineAndLeavesNoMesh) {
    struct Case {
        const char* name;
        NavMeshBuildInput input;
        const char* fragment;
    };
    NavMeshBuildInput noCell = Floor();
    noCell.cellSize = 0.0f;
    NavMeshBuildInput badSlope = Floor();
    badSlope.maxSlopeDegrees = 120.0f;
    // Only the second piece is inverted, with its minimum x of 5 above its maximum of 4. The
    // message counts pieces from zero, hence piece 1.
    NavMeshBuildInput inverted = Ground(
        {NavBox{Vec3(0.0f), Vec3(4.0f, 0.0f, 4.0f)}, NavBox{Vec3(5.0f, 0.0f, 5.0f), Vec3(4.0f, 0.0f, 6.0f)}});
    NavMeshBuildInput badArea = Ground({NavBox{Vec3(0.0f), Vec3(4.0f, 0.0f, 4.0f), 63}});
    // Erosion takes 0.2 from both sides of a piece 0.3 wide, which leaves nothing to walk on.
    NavMeshBuildInput narrow = Ground({NavBox{Vec3(0.0f), Vec3(0.3f, 0.0f, 4.0f)}});
    // 5000 / 0.1 gives 50,000 cells a side, 2.5 billion in all, so the build has to refuse the
    // size instead of trying it.
    NavMeshBuildInput huge = Ground({NavBox{Vec3(0.0f), Vec3(5000.0f, 0.0f, 5000.0f)}});
    const Case cases[] = {
        {"empty", Ground({}), "no walkable pieces"},
        {"cell size", noCell, "cellSize"},
        {"slope", badSlope, "maxSlopeDegrees"},
        {"inverted", inverted, "walkable piece 1"},
        {"area", badArea, "area 63"},
        {"narrow", narrow, "agentRadius"},
        {"huge", huge, "raise cellSize"},
    };
    for (const Case& c : cases) {
        NavMesh mesh;
        // A good mesh is built first, so the checks below show that a failed build also drops the
        // mesh that was there before.
        ASSERT_TRUE(mesh.Build(Floor()));
        // Created after the good build, so only lines from the failing one are counted.
        engine::LogCapture capture;
        EXPECT_FALSE(mesh.Build(c.input)) << c.name;
        EXPECT_FALSE(mesh.IsBuilt()) << c.name;
        // One error in total and one with the fragment together mean that the only error line is
        // the expected one.
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1) << c.name;
        EXPECT_EQ(capture.Count(engine::LogLevel::Error, c.fragment), 1) << c.name;
        Vec3 out;
        // This point was walkable on the floor built first, so finding it would mean the old mesh
        // still answers.
        EXPECT_FALSE(mesh.SamplePosition(Vec3(2.0f, 0.0f, 2.0f), 1.0f, out)) << c.name;
    }
}

}  // namespace

namespace {

// The voxelised count adds up over the life of the mesh object: two different grounds bring it to
// 2, and going back to the first must leave it there.
TEST(NavMesh, GroundBuiltBeforeIsTakenFromTheKeptMeshAndAnswersAlike) {
    NavMesh mesh;
    const NavMeshBuildInput floor = Floor();
    const NavMeshBuildInput raised = Ground({NavBox{Vec3(0.0f, 0.0f, 0.0f), Vec3(6.0f, 1.0f, 6.0f)}});
    ASSERT_TRUE(mesh.Build(floor));
    Vec3 first;
    ASSERT_TRUE(mesh.SamplePosition(Vec3(3.3f, 0.5f, 7.1f), 1.0f, first));
    const int polygons = mesh.PolygonCount();
    ASSERT_TRUE(mesh.Build(raised));
    EXPECT_EQ(mesh.VoxelisedCount(), 2);

    ASSERT_TRUE(mesh.Build(floor));

    EXPECT_EQ(mesh.VoxelisedCount(), 2);
    EXPECT_EQ(mesh.PolygonCount(), polygons);
    Vec3 again;
    ASSERT_TRUE(mesh.SamplePosition(Vec3(3.3f, 0.5f, 7.1f), 1.0f, again));
    // Exact equality, as the kept mesh has to be the same one and not merely a similar one.
    EXPECT_EQ(again, first);
}

// The piece stays the same and only the agent radius changes. Taking the kept mesh here would
// leave the edge at 0.2 instead of 0.4.
TEST(NavMesh, ChangedSettingsOnTheSameGroundAreVoxelisedAnew) {
    NavMesh mesh;
    NavMeshBuildInput floor = Floor();
    ASSERT_TRUE(mesh.Build(floor));
    floor.agentRadius = 0.4f;

    ASSERT_TRUE(mesh.Build(floor));

    EXPECT_EQ(mesh.VoxelisedCount(), 2);
    Vec3 out;
    ASSERT_TRUE(mesh.SamplePosition(Vec3(0.0f, 0.0f, 5.0f), 1.0f, out));
    EXPECT_NEAR(out.x, 0.4f, 0.11f);
}

}  // namespace

namespace {

// Each point sampled right after the one before must find what a mesh that has sampled nothing finds.
TEST(NavMesh, SamplesInARowAnswerAsAFreshSearchWouldOverFlatAndRaisedGround) {
    struct Case {
        const char* name;
        Vec3 point;
        float maxDistance;
    };
    // The order matters, because each point is asked for right after the one above it. The list
    // jumps between inside, outside, the edge, raised points and misses, so an answer carried over
    // from the previous point would show.
    const std::vector<Case> cases = {
        {"inside", Vec3(5.0f, 0.1f, 5.0f), 1.0f},
        {"inside again, elsewhere", Vec3(3.3f, -0.05f, 8.2f), 1.0f},
        {"off the side", Vec3(-0.5f, 0.0f, 5.0f), 1.0f},
        {"just inside the eroded edge", Vec3(0.2005f, 0.0f, 5.0f), 1.0f},
        {"within climbing height above", Vec3(6.0f, 0.15f, 6.0f), 1.0f},
        {"well above", Vec3(6.0f, 1.5f, 6.0f), 2.0f},
        {"too far above", Vec3(6.0f, 3.0f, 6.0f), 1.0f},
        {"far corner", Vec3(9.9f, 0.0f, 9.9f), 1.0f},
    };
    // The second ground has a block 0.4 high standing on the floor from 4 to 7. Points around (5,
    // 5) and (6, 6) therefore meet a raised surface there and a flat one on the first ground.
    const std::vector<NavMeshBuildInput> grounds = {
        Floor(), Ground({NavBox{Vec3(0.0f, -0.1f, 0.0f), Vec3(10.0f, 0.0f, 10.0f)},
                         NavBox{Vec3(4.0f, 0.0f, 4.0f), Vec3(7.0f, 0.4f, 7.0f)}})};
    for (const NavMeshBuildInput& ground : grounds) {
        NavMesh inARow;
        ASSERT_TRUE(inARow.Build(ground));
        for (const Case& c : cases) {
            // Built anew for each case, so it has no earlier sample to start from.
            NavMesh fresh;
            ASSERT_TRUE(fresh.Build(ground));
            // Both outputs start with the same marker, so the comparison also holds for misses,
            // where neither may be written.
            Vec3 expected(-7.0f);
            Vec3 found(-7.0f);
            const bool expectedHit = fresh.SamplePosition(c.point, c.maxDistance, expected);
            EXPECT_EQ(inARow.SamplePosition(c.point, c.maxDistance, found), expectedHit) << c.name;
            EXPECT_EQ(found, expected) << c.name;
        }
    }
}

}  // namespace

namespace {

// A formation swept across ground of many polygons at one level, off its sides and round its inner corner
// too, finds exactly what the library's own search finds, point for point.
TEST(NavMesh, SamplesAcrossManyFlatPolygonsAnswerAsTheLibrarySearchWould) {
    const std::vector<NavMeshBuildInput> grounds = {
        // An L: its inner corner splits the floor into several polygons.
        Ground({NavBox{Vec3(0.0f, -0.1f, 0.0f), Vec3(10.0f, 0.0f, 4.0f)},
                NavBox{Vec3(0.0f, -0.1f, 4.0f), Vec3(4.0f, 0.0f, 10.0f)}}),
        // A long strip with a gap across it, like a track cut by a ditch.
        Ground({NavBox{Vec3(-2.0f, -0.1f, 0.0f), Vec3(2.0f, 0.0f, 20.0f)},
                NavBox{Vec3(-2.0f, -0.1f, 21.0f), Vec3(2.0f, 0.0f, 40.0f)}}),
    };
    for (std::size_t g = 0; g < grounds.size(); ++g) {
        // Two meshes from the same input keep the queries apart: one is only sampled and the other
        // only searched, so neither can affect the other's answers.
        NavMesh sampled;
        NavMesh searched;
        ASSERT_TRUE(sampled.Build(grounds[g]));
        ASSERT_TRUE(searched.Build(grounds[g]));
        // On a single polygon the test would never cross from one to the next.
        ASSERT_GT(sampled.PolygonCount(), 1) << "ground " << g;
        int hits = 0;
        // The steps are not multiples of the 0.1 cell, so points fall at varying places within
        // cells. The grid reaches at least one unit beyond the ground on all sides, giving about
        // 26,000 points in total, many of them off the mesh.
        for (float z = -1.0f; z <= 41.0f; z += 0.173f)
            for (float x = -3.0f; x <= 11.0f; x += 0.131f) {
                const Vec3 point(x, 0.05f, z);
                Vec3 expected(-7.0f);
                Vec3 found(-7.0f);
                const bool expectedHit = searched.SearchPosition(point, 1.2f, expected);
                // Asserts end the test at the first difference, instead of reporting thousands.
                ASSERT_EQ(sampled.SamplePosition(point, 1.2f, found), expectedHit)
                    << "ground " << g << " at " << x << "," << z;
                ASSERT_EQ(found, expected) << "ground " << g << " at " << x << "," << z;
                hits += expectedHit ? 1 : 0;
            }
        // Without enough hits, the two could agree merely by finding nothing.
        EXPECT_GT(hits, 100) << "ground " << g;
    }
}

}  // namespace

namespace {

// A mesh kept in a folder by one run is taken by the next instead of voxelising; a kept file that was
// damaged, cut short or made for other ground is voxelised anew and answers the same.
TEST(NavMesh, AMeshKeptInAFolderIsTakenByTheNextBuildUnlessItsFileIsDamaged) {
    // The process id keeps runs at the same time out of each other's folder, and clearing it first
    // removes what an earlier run with the same id may have left.
    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / ("kept-meshes-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const Vec3 probe(3.3f, 0.05f, 7.1f);
    Vec3 expected(-7.0f);
    {
        // The scope ends the first mesh before its file is looked at or changed, so later builds
        // can share nothing with it but the folder.
        NavMesh first;
        first.KeepMeshesIn(folder);
        ASSERT_TRUE(first.Build(Floor()));
        EXPECT_EQ(first.VoxelisedCount(), 1);
        ASSERT_TRUE(first.SamplePosition(probe, 1.0f, expected));
    }
    ASSERT_TRUE(std::filesystem::exists(folder));
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path());
    // One ground was built, so one file is expected. The cases below damage that file and compare
    // its size with this one.
    ASSERT_EQ(files.size(), 1u);
    const auto size = std::filesystem::file_size(files[0]);

    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
        int voxelised;
    };
    // Combining with a value other than zero is certain to change the byte. The write position is
    // set again because reading moved past the byte, and a file stream needs a seek between
    // reading and writing.
    const auto flipByte = [](const std::filesystem::path& file, std::uintmax_t at) {
        std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
        io.seekg(static_cast<std::streamoff>(at));
        const char c = static_cast<char>(io.get() ^ 0x5a);
        io.seekp(static_cast<std::streamoff>(at));
        io.put(c);
    };
    // The last number is how often the build has to voxelise: 0 when the file is taken, 1 when it
    // is rejected.
    const std::vector<Case> cases = {
        {"as kept", [](const std::filesystem::path&) {}, 0},
        {"a byte of the mesh changed", [&](const std::filesystem::path& f) { flipByte(f, size / 2); }, 1},
        {"cut short", [&](const std::filesystem::path& f) { std::filesystem::resize_file(f, size - 9); }, 1},
        {"empty", [](const std::filesystem::path& f) { std::filesystem::resize_file(f, 0); }, 1},
    };
    // The cases run in order on the same file. Each damaged one relies on the build before it
    // having left a whole file, which the size check at the end of the loop confirms.
    for (const Case& c : cases) {
        c.damage(files[0]);
        // A new object has no mesh in memory from before, so a count of 0 can only come from the
        // folder.
        NavMesh next;
        next.KeepMeshesIn(folder);
        ASSERT_TRUE(next.Build(Floor())) << c.name;
        EXPECT_EQ(next.VoxelisedCount(), c.voxelised) << c.name;
        Vec3 found(-7.0f);
        ASSERT_TRUE(next.SamplePosition(probe, 1.0f, found)) << c.name;
        EXPECT_EQ(found, expected) << c.name;
        EXPECT_EQ(std::filesystem::file_size(files[0]), size) << c.name << ": kept again whole";
    }

    // The folder still holds the mesh of the 10 x 10 floor. A 6 x 6 floor must not take it, so it
    // is voxelised once.
    NavMesh other;
    other.KeepMeshesIn(folder);
    ASSERT_TRUE(other.Build(Ground({NavBox{Vec3(0.0f, -0.1f, 0.0f), Vec3(6.0f, 0.0f, 6.0f)}})));
    EXPECT_EQ(other.VoxelisedCount(), 1);
    std::filesystem::remove_all(folder);
}

}  // namespace
