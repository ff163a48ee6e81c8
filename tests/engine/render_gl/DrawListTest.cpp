/*
 * Checks how a draw list turns single renderers into instanced draws. Each test adds renderers
 * under a key of mesh, shader and optional material, calls Build(), then reads Draws(), whose
 * entries are ranges of the shared Instances() array. A number kept in each instance's red channel
 * shows where it ended up, so grouping and sorting are asserted without drawing. Results are read
 * only after Build(), and Clear() comes before a list is filled again.
 */
#include "engine/render/gl/DrawList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/Material.h"

namespace {

using engine::DrawList;

// Stand-ins for what a draw binds: the list only compares their addresses.
struct Token {
    int unused = 0;
};

// The pointer serves as an identity only; reading a mesh or shader through it would be undefined.
template <typename T>
const T* As(const Token& token) {
    return reinterpret_cast<const T*>(&token);
}

engine::MeshInstance Tagged(float tag) {
    engine::MeshInstance instance{};
    instance.color[0] = tag;
    return instance;
}

// Walks the half-open range from `first` to `first + count`, so the result shows which renderers a
// draw took and in what order.
std::vector<float> Tags(const DrawList& list, const DrawList::Draw& draw) {
    std::vector<float> tags;
    for (std::uint32_t i = draw.first; i < draw.first + draw.count; ++i)
        tags.push_back(list.Instances()[i].color[0]);
    return tags;
}

class DrawListTest : public ::testing::Test {
protected:
    // The null third part leaves the material out of the key, so renderers of different materials
    // may share a draw.
    DrawList::Key Key(const Token& mesh, const Token& shader) const {
        return {As<engine::GlMesh>(mesh), As<engine::MeshShader>(shader), nullptr};
    }

    Token cube, capsule, lit, ground;
    engine::Material red{"Red"}, blue{"Blue"};
    DrawList list;
};

TEST_F(DrawListTest, OpaqueRenderersGroupByWhatTheyBindInTheOrderEachGroupFirstAppears) {
    list.AddOpaque(Key(capsule, lit), red, Tagged(1));
    list.AddOpaque(Key(cube, lit), blue, Tagged(2));
    list.AddOpaque(Key(capsule, lit), blue, Tagged(3));
    list.AddOpaque(Key(cube, ground), red, Tagged(4));
    list.AddOpaque(Key(capsule, lit), red, Tagged(5));
    list.Build();

    // Three distinct keys: capsule with lit (1, 3, 5), cube with lit (2), cube with ground (4).
    // Blue renderer 3 still joins the draw that a red one opened.
    ASSERT_EQ(list.Draws().size(), 3u);
    EXPECT_EQ(Tags(list, list.Draws()[0]), (std::vector<float>{1, 3, 5}));
    EXPECT_EQ(Tags(list, list.Draws()[1]), (std::vector<float>{2}));
    EXPECT_EQ(Tags(list, list.Draws()[2]), (std::vector<float>{4}));
    // The first renderer's material gives the draw its uniforms.
    EXPECT_EQ(list.Draws()[0].material, &red);
    EXPECT_EQ(list.Draws()[1].material, &blue);
    EXPECT_EQ(list.Instances().size(), 5u);
}

// What stands in front is drawn first, so what it hides fails the depth test before it is shaded:
// the sky far behind everything comes last whatever order the scene holds it in.
TEST_F(DrawListTest, OpaqueGroupsAndTheirRenderersGoNearestFirst) {
    Token sky;
    list.AddOpaque(Key(sky, ground), red, Tagged(650), 650.0f);
    list.AddOpaque(Key(capsule, lit), red, Tagged(30), 30.0f);
    list.AddOpaque(Key(cube, lit), red, Tagged(20), 20.0f);
    list.AddOpaque(Key(capsule, lit), red, Tagged(10), 10.0f);
    list.AddOpaque(Key(capsule, lit), red, Tagged(-1), std::numeric_limits<float>::quiet_NaN());
    list.AddOpaque(Key(cube, lit), red, Tagged(25), 25.0f);
    // Ties with the earlier cube at depth 20; the expected 20, 20.5, 25 shows that equal depths
    // keep the order added.
    list.AddOpaque(Key(cube, lit), red, Tagged(20.5f), 20.0f);
    list.Build();

    // A group ranks by its nearest member: the capsules lead although one of them, at 30, lies
    // behind every cube.
    ASSERT_EQ(list.Draws().size(), 3u);
    // A NaN depth counts as at the camera.
    EXPECT_EQ(Tags(list, list.Draws()[0]), (std::vector<float>{-1, 10, 30}));
    EXPECT_EQ(Tags(list, list.Draws()[1]), (std::vector<float>{20, 20.5f, 25}));
    EXPECT_EQ(Tags(list, list.Draws()[2]), (std::vector<float>{650}));
}

TEST_F(DrawListTest, AShaderThatReadsTheMaterialKeepsMaterialsApart) {
    list.AddOpaque({As<engine::GlMesh>(cube), As<engine::MeshShader>(ground), &red}, red, Tagged(1));
    list.AddOpaque({As<engine::GlMesh>(cube), As<engine::MeshShader>(ground), &blue}, blue, Tagged(2));
    list.AddOpaque({As<engine::GlMesh>(cube), As<engine::MeshShader>(ground), &red}, red, Tagged(3));
    list.Build();
    ASSERT_EQ(list.Draws().size(), 2u);
    EXPECT_EQ(Tags(list, list.Draws()[0]), (std::vector<float>{1, 3}));
    EXPECT_EQ(list.Draws()[1].material, &blue);
}

TEST_F(DrawListTest, TranslucentRenderersGoBackToFrontAndOnlyNeighboursShareADraw) {
    // Added out of depth order; the two panels at 8 are neighbours once sorted, the capsule at 5 splits
    // the cubes at 9 and 3 from each other.
    list.AddTranslucent(Key(cube, lit), red, Tagged(3), 3.0f);
    list.AddTranslucent(Key(cube, lit), blue, Tagged(9), 9.0f);
    list.AddTranslucent(Key(capsule, lit), red, Tagged(5), 5.0f);
    list.AddTranslucent(Key(cube, lit), red, Tagged(8), 8.0f);
    // Added last, yet expected first: opaque draws precede translucent ones whatever the order of
    // the calls.
    list.AddOpaque(Key(cube, lit), red, Tagged(100));
    list.Build();

    // Sorted depths are 9, 8, 5, 3. Cubes 9 and 8 merge despite their materials; pulling 3 in as
    // well would blend it before the capsule behind it.
    ASSERT_EQ(list.Draws().size(), 4u);
    EXPECT_FALSE(list.Draws()[0].translucent);
    EXPECT_EQ(Tags(list, list.Draws()[0]), (std::vector<float>{100}));
    EXPECT_TRUE(list.Draws()[1].translucent);
    EXPECT_EQ(Tags(list, list.Draws()[1]), (std::vector<float>{9, 8}));
    EXPECT_EQ(Tags(list, list.Draws()[2]), (std::vector<float>{5}));
    EXPECT_EQ(Tags(list, list.Draws()[3]), (std::vector<float>{3}));
    EXPECT_EQ(list.Draws()[1].material, &blue);
}

TEST_F(DrawListTest, EqualDepthsKeepTheOrderAddedAndANanDepthDoesNotBreakTheSort) {
    // NaN compares false with everything, so a plain `<` on such depths is no valid ordering for a
    // sort. Renderers 0, 7, 14, 21, 28 and 35 get one.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int i = 0; i < 40; ++i)
        list.AddTranslucent(i % 2 ? Key(cube, lit) : Key(capsule, lit), red, Tagged(static_cast<float>(i)),
                            i % 7 == 0 ? nan : 4.0f);
    list.Build();
    // The alternating meshes split the list into many draws, so tags are joined across draws
    // before comparing.
    std::vector<float> order;
    for (const DrawList::Draw& draw : list.Draws())
        for (float tag : Tags(list, draw))
            order.push_back(tag);
    ASSERT_EQ(order.size(), 40u);
    // A NaN depth reads as at the camera: after every renderer at 4, in the order added.
    std::vector<float> expected;
    for (int i = 0; i < 40; ++i)
        if (i % 7 != 0)
            expected.push_back(static_cast<float>(i));
    for (int i = 0; i < 40; i += 7)
        expected.push_back(static_cast<float>(i));
    EXPECT_EQ(order, expected);
}

TEST_F(DrawListTest, AFrameAfterClearStartsAfreshWithManyGroups) {
    // Sized once and never grown, since the keys hold the addresses of these elements.
    std::vector<Token> meshes(300);
    for (int frame = 0; frame < 3; ++frame) {
        list.Clear();
        for (std::size_t i = 0; i < meshes.size(); ++i)
            list.AddOpaque(Key(meshes[i], lit), red, Tagged(static_cast<float>(i)));
        // Repeats mesh 7's key, so it joins that group and the draw count stays 300.
        list.AddOpaque(Key(meshes[7], lit), red, Tagged(1000.0f));
        list.Build();
        ASSERT_EQ(list.Draws().size(), meshes.size());
        EXPECT_EQ(Tags(list, list.Draws()[7]), (std::vector<float>{7.0f, 1000.0f}));
        EXPECT_EQ(Tags(list, list.Draws()[299]), (std::vector<float>{299.0f}));
    }
}

}  // namespace
