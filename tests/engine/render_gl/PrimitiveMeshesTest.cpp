#include "engine/render/gl/PrimitiveMeshes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Vec3;

// One row of the table: the id to look up and the two corners of the box the mesh must exactly
// fill, in the mesh's own units.
struct Shape {
    const char* id;
    Vec3 min;
    Vec3 max;
};

class PrimitiveMeshesTest : public ::testing::TestWithParam<Shape> {};

TEST_P(PrimitiveMeshesTest, ShapeHasWholeTrianglesUnitNormalsAndItsSize) {
    const Shape& shape = GetParam();
    const auto mesh = engine::PrimitiveMeshes::Find(shape.id);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name, shape.id);
    ASSERT_FALSE(mesh->positions.empty());
    // An index picks a position and its normal together, so the two arrays must be equally long.
    ASSERT_EQ(mesh->normals.size(), mesh->positions.size());
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    for (std::uint32_t index : mesh->indices)
        ASSERT_LT(index, mesh->positions.size());
    for (const Vec3& n : mesh->normals)
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);

    // The box starts inside out, so the first vertex replaces both corners. The positions were
    // asserted to be non-empty above, so real corners are compared below.
    Vec3 lo(1e9f), hi(-1e9f);
    for (const Vec3& p : mesh->positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Both ends are compared rather than the extent alone, so a mesh of the right size that sits
    // off centre fails too.
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(lo[axis], shape.min[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(hi[axis], shape.max[axis], 1e-4f) << "axis " << axis;
    }
}

// The shapes are centred on the origin, so a vertex position is also the direction out from the
// centre. A cube corner at (0.5, 0.5, 0.5) with normal (1, 0, 0) gives a dot product of 0.5; the
// same normal turned inwards would give -0.5.
TEST_P(PrimitiveMeshesTest, NormalsPointAwayFromTheCentre) {
    const auto mesh = engine::PrimitiveMeshes::Find(GetParam().id);
    ASSERT_NE(mesh, nullptr);
    for (std::size_t i = 0; i < mesh->positions.size(); ++i)
        // Flat shapes lie in a plane through the centre: their normal is perpendicular to it instead.
        EXPECT_GE(glm::dot(mesh->positions[i], mesh->normals[i]), -1e-4f) << "vertex " << i;
}

// Solid shapes are drawn with back faces culled, so a triangle wound the wrong way is a hole. With +z
// forward, +x right and +y up, a face seen from outside runs clockwise by the right-hand rule: its
// cross product points against its normal.
TEST_P(PrimitiveMeshesTest, EveryTriangleIsWoundToFaceTheWayItsNormalsPoint) {
    for (engine::MeshDetail detail : {engine::MeshDetail::Full, engine::MeshDetail::Mid,
                                      engine::MeshDetail::Far, engine::MeshDetail::Tiny}) {
        auto mesh = engine::PrimitiveMeshes::FindCoarse(GetParam().id, detail);
        if (!mesh)
            mesh = engine::PrimitiveMeshes::Find(GetParam().id);
        ASSERT_NE(mesh, nullptr);
        for (std::size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
            const std::uint32_t a = mesh->indices[t], b = mesh->indices[t + 1], c = mesh->indices[t + 2];
            const Vec3 winding =
                glm::cross(mesh->positions[b] - mesh->positions[a], mesh->positions[c] - mesh->positions[a]);
            if (glm::length(winding) < 1e-6f)
                continue;  // a sliver at a pole faces nowhere
            const Vec3 normal = mesh->normals[a] + mesh->normals[b] + mesh->normals[c];
            EXPECT_LT(glm::dot(winding, normal), 0.0f)
                << "triangle " << t / 3 << " of detail " << static_cast<int>(detail);
        }
    }
}

// Plane and quad have an axis whose min and max are both 0, so the size test also proves them
// flat. The id becomes the test's name suffix, which gtest requires to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveMeshesTest,
    ::testing::Values(Shape{"cube", Vec3(-0.5f), Vec3(0.5f)},
                      Shape{"plane", Vec3(-5.0f, 0.0f, -5.0f), Vec3(5.0f, 0.0f, 5.0f)},
                      Shape{"quad", Vec3(-0.5f, -0.5f, 0.0f), Vec3(0.5f, 0.5f, 0.0f)},
                      Shape{"capsule", Vec3(-0.5f, -1.0f, -0.5f), Vec3(0.5f, 1.0f, 0.5f)},
                      Shape{"cylinder", Vec3(-0.5f, -1.0f, -0.5f), Vec3(0.5f, 1.0f, 0.5f)},
                      Shape{"sphere", Vec3(-0.5f), Vec3(0.5f)}),
    [](const auto& info) { return std::string(info.param.id); });

// The coarser forms stand in for the full shape on screen: as tall and as wide where a facet meets
// the axis, never larger, each with fewer triangles than the form before.
TEST(PrimitiveMeshesDetailTest, CoarserFormsKeepTheShapesSizeWithFewerTriangles) {
    for (const char* id : {"capsule", "cylinder", "sphere"}) {
        SCOPED_TRACE(id);
        const auto full = engine::PrimitiveMeshes::Find(id);
        ASSERT_NE(full, nullptr);
        EXPECT_EQ(engine::PrimitiveMeshes::FindCoarse(id, engine::MeshDetail::Full), full);
        std::size_t triangles = full->indices.size() / 3;
        for (engine::MeshDetail detail :
             {engine::MeshDetail::Mid, engine::MeshDetail::Far, engine::MeshDetail::Tiny}) {
            const auto mesh = engine::PrimitiveMeshes::FindCoarse(id, detail);
            ASSERT_NE(mesh, nullptr);
            EXPECT_EQ(mesh->name, id);
            ASSERT_EQ(mesh->normals.size(), mesh->positions.size());
            for (std::uint32_t index : mesh->indices)
                ASSERT_LT(index, mesh->positions.size());
            EXPECT_LT(mesh->indices.size() / 3, triangles);
            triangles = mesh->indices.size() / 3;
            Vec3 lo(1e9f), hi(-1e9f);
            for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
                lo = glm::min(lo, mesh->positions[i]);
                hi = glm::max(hi, mesh->positions[i]);
                EXPECT_NEAR(glm::length(mesh->normals[i]), 1.0f, 1e-4f);
                EXPECT_GE(glm::dot(mesh->positions[i], mesh->normals[i]), -1e-4f);
            }
            Vec3 fullLo(1e9f), fullHi(-1e9f);
            for (const Vec3& p : full->positions) {
                fullLo = glm::min(fullLo, p);
                fullHi = glm::max(fullHi, p);
            }
            for (int axis : {0, 1}) {
                EXPECT_NEAR(lo[axis], fullLo[axis], 1e-4f) << "axis " << axis;
                EXPECT_NEAR(hi[axis], fullHi[axis], 1e-4f) << "axis " << axis;
            }
            EXPECT_GE(lo.z, fullLo.z - 1e-4f);
            EXPECT_LE(hi.z, fullHi.z + 1e-4f);
        }
    }
    for (const char* flat : {"cube", "plane", "quad", "teapot"})
        EXPECT_EQ(engine::PrimitiveMeshes::FindCoarse(flat, engine::MeshDetail::Far), nullptr) << flat;
}

// Every vertex of every instance is shaded, so a round shape sends each corner once: the seam where
// the turn closes and the single point of a pole share their vertex with no copy beside it.
TEST(PrimitiveMeshesDetailTest, RoundShapesSendNoVertexTwice) {
    using engine::MeshDetail;
    for (const char* id : {"capsule", "cylinder", "sphere"})
        for (MeshDetail detail : {MeshDetail::Full, MeshDetail::Mid, MeshDetail::Far, MeshDetail::Tiny}) {
            SCOPED_TRACE(std::string(id) + " detail " + std::to_string(static_cast<int>(detail)));
            const auto mesh = engine::PrimitiveMeshes::FindCoarse(id, detail);
            ASSERT_NE(mesh, nullptr);
            for (std::size_t i = 0; i < mesh->positions.size(); ++i)
                for (std::size_t j = i + 1; j < mesh->positions.size(); ++j) {
                    const bool samePlace = glm::length(mesh->positions[i] - mesh->positions[j]) < 1e-5f;
                    const bool sameNormal = glm::length(mesh->normals[i] - mesh->normals[j]) < 1e-4f;
                    EXPECT_FALSE(samePlace && sameNormal) << "vertices " << i << " and " << j;
                }
        }
}

// Closed shapes are drawn with the faces turned away culled: a triangle wound the other way would
// leave a hole in the shape.
TEST(PrimitiveMeshesWindingTest, ClosedShapesTurnEveryTriangleOneWayAndFlatOnesAreOpen) {
    using engine::MeshDetail;
    for (const char* id : {"cube", "capsule", "cylinder", "sphere"})
        for (MeshDetail detail : {MeshDetail::Full, MeshDetail::Mid, MeshDetail::Far, MeshDetail::Tiny}) {
            const auto mesh = detail == MeshDetail::Full ? engine::PrimitiveMeshes::Find(id)
                                                         : engine::PrimitiveMeshes::FindCoarse(id, detail);
            if (!mesh)
                continue;
            SCOPED_TRACE(std::string(id) + " detail " + std::to_string(static_cast<int>(detail)));
            EXPECT_TRUE(mesh->closed);
            for (std::size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
                const Vec3& a = mesh->positions[mesh->indices[t]];
                const Vec3& b = mesh->positions[mesh->indices[t + 1]];
                const Vec3& c = mesh->positions[mesh->indices[t + 2]];
                const Vec3 face = glm::cross(b - a, c - a);
                // The poles of a turned shape close with triangles of no area.
                if (glm::length(face) < 1e-6f)
                    continue;
                const Vec3 outward = mesh->normals[mesh->indices[t]] + mesh->normals[mesh->indices[t + 1]] +
                                     mesh->normals[mesh->indices[t + 2]];
                EXPECT_LT(glm::dot(face, outward), 0.0f) << "triangle " << t / 3;
            }
        }
    for (const char* flat : {"plane", "quad"})
        EXPECT_FALSE(engine::PrimitiveMeshes::Find(flat)->closed) << flat;
}

// Names match exactly, case included. The last check compares pointers, so two lookups must give
// one shared mesh.
TEST(PrimitiveMeshesLookupTest, UnknownNamesFindNothingAndKnownOnesAreShared) {
    EXPECT_EQ(engine::PrimitiveMeshes::Find("teapot"), nullptr);
    EXPECT_EQ(engine::PrimitiveMeshes::Find(""), nullptr);
    EXPECT_EQ(engine::PrimitiveMeshes::Find("Cube"), nullptr);
    EXPECT_EQ(engine::PrimitiveMeshes::Find("cube"), engine::PrimitiveMeshes::Find("cube"));
}

}  // namespace
