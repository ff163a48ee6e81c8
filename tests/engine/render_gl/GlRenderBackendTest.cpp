/*
 * Draws small, known scenes through the OpenGL backend and checks the pixels read back, the
 * frame's counters and the logged messages. Each test starts from the fixture's fresh engine and
 * scene, changes it, draws with RenderFrame and then samples the image or LastFrameStats. The
 * window, backend and asset registry are shared by the whole process, so assets go in once per id
 * and stay, while scene changes end with the fixture. Pixel rows count from the bottom of a 540 by
 * 960 image, whose middle (270, 480) looks at the cube. Counters must be read after the frame they
 * describe, and a log capture must exist before it.
 */
#include "engine/render/gl/GlRenderBackend.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ParticleLook.h"
#include "engine/render/ShaderSource.h"
#include "engine/render/TextLabel3D.h"
#include "engine/render/gl/PrimitiveMeshes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/engine/render_gl/GlTestWindow.h"

namespace {

using engine::Color;
using engine::Vec3;
using engine::Vec4;

// Neither IsReddish nor IsGreenish accepts this colour (red 0.1, green 0.2), so bare sky is not
// mistaken for the cube or the ground.
const Color kBackground{0.1f, 0.2f, 0.4f, 1.0f};
const Vec3 kCubePosition{0.0f, 1.0f, 0.0f};

// Reads the whole file into a string. A file that cannot be opened gives an empty string rather
// than an error, so a wrong content path first shows up in whatever uses the text.
std::string ReadContent(const std::string& file) {
    std::ifstream in(std::string(CROWDLIGHT_CONTENT_DIR) + "/" + file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Registers into the process-wide assets unless the id is already taken for this type; the first
// asset then stays and the new one is dropped. Tests that need different content must therefore
// use different ids. The caller builds the asset before the check, so files are read again on each
// call.
template <typename T>
void RegisterOnce(const std::string& id, std::shared_ptr<T> asset) {
    engine::Assets& assets = test::GlTestWindow::Get().Assets();
    if (!assets.Has<T>(id))
        assets.Register(id, std::move(asset));
}

// The game's ground shader, as it registers it, draws the red-light band.
void RegisterGroundShader() {
    RegisterOnce("ground", std::make_shared<engine::ShaderSource>(engine::ShaderSource{
                               ReadContent("shaders/ground.vert"), ReadContent("shaders/ground.frag")}));
}

// Paints the cube with the properties it declares: `_Tint` scaled by `_Level`, plus `_Glow`.
void RegisterProbeShader() {
    // `vWorld * 0.0` keeps the vertex shader's output in use without changing the colour. Alpha is
    // written as 1, so the alpha of `_Tint` has no effect on the result.
    RegisterOnce("probe", std::make_shared<engine::ShaderSource>(
                              engine::ShaderSource{ReadContent("shaders/ground.vert"), R"(
in vec3 vWorld;
uniform float _Level;
uniform vec4 _Tint;
uniform vec3 _Glow;
out vec4 fragColor;
void main() {
    fragColor = vec4(_Tint.rgb * _Level + _Glow + vWorld * 0.0, 1.0);
}
)"}));
}

// Start and end differ only in alpha, so a spark keeps its yellow hue while it fades.
void RegisterSparks() {
    engine::ParticleLook sparks;
    sparks.speeds = {1.0f, 1.5f, 2.0f};
    sparks.size = 0.22f;
    sparks.shrink = 0.6f;
    sparks.startColor = Color{1.0f, 0.92f, 0.55f, 1.0f};
    sparks.endColor = Color{1.0f, 0.92f, 0.55f, 0.0f};
    RegisterOnce("sparks", std::make_shared<engine::ParticleLook>(sparks));
}

/// A camera behind and above a red cube on a green ground, looking straight at the cube, with a
/// translucent blue panel to the left and a label to the right.
class RenderSceneTest : public ::testing::Test {
protected:
    // The skip has to come first: without a context Backend() would dereference a null pointer. It
    // returns from SetUp, and googletest then leaves out the test body, so the null scene pointers
    // are not used either.
    void SetUp() override {
        SKIP_WITHOUT_GL();
        // Off by default here so that colours can be compared without a share of fog; the fog test
        // switches it on again.
        engine.GetRenderSettings().fogEnabled = false;
        scene = &engine.GetScenes().CreateScene("Render");

        engine::GameObject& cameraObject = scene->CreateGameObject("Camera");
        cameraObject.GetTransform().SetPosition({0.0f, 4.0f, -10.0f});
        // The view drops 3 over a distance of 10, so the sight line through the middle of the
        // screen is y = 4 - 0.3 * (z + 10). With the cube out of the way it meets the ground at
        // about z 3.3. Several tests rely on both, so moving the camera means working out their
        // numbers again.
        cameraObject.GetTransform().LookAt(kCubePosition);
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->SetBackgroundColor(kBackground);

        RegisterGroundShader();
        // The third argument names the shader; the materials below leave it out and are drawn lit.
        groundMaterial =
            std::make_shared<engine::Material>("Ground", Color{0.2f, 0.75f, 0.2f, 1.0f}, "ground");
        engine::GameObject& ground = scene->CreateGameObject("Ground");
        ground.GetTransform().SetLocalScale({10.0f, 1.0f, 10.0f});
        ground.AddComponent<engine::MeshRenderer>("plane", groundMaterial);

        cube = &scene->CreateGameObject("Cube");
        cube->GetTransform().SetPosition(kCubePosition);
        cube->GetTransform().SetLocalScale(Vec3(2.0f));
        cubeRenderer = &cube->AddComponent<engine::MeshRenderer>(
            "cube", std::make_shared<engine::Material>("Red", Color{0.9f, 0.1f, 0.1f, 1.0f}));

        engine::GameObject& panel = scene->CreateGameObject("Panel");
        panel.GetTransform().SetPosition({-2.5f, 1.5f, -2.0f});
        panel.GetTransform().SetLocalScale({2.0f, 2.0f, 0.1f});
        panel.AddComponent<engine::MeshRenderer>(
            "cube", std::make_shared<engine::Material>("Gate", Color{0.1f, 0.2f, 1.0f, 0.5f}));

        engine::GameObject& label = scene->CreateGameObject("Label");
        label.GetTransform().SetPosition({2.5f, 3.0f, 0.0f});
        auto& text = label.AddComponent<engine::TextLabel3D>();
        // The division sign is U+00F7, beyond ASCII, which is why the test window's backend is
        // given a second glyph range starting at 0xA0.
        text.SetText("÷3");
        text.SetSize(1.5f);
        text.SetColor(Color{1.0f, 1.0f, 1.0f, 1.0f});
    }

    engine::GlRenderBackend& Backend() { return test::GlTestWindow::Get().Backend(); }

    // Draws the scene as it now stands and returns the pixels by value, so a test can hold an
    // earlier frame next to a later one. LastFrameStats then describes this frame.
    engine::RenderedImage RenderFrame() {
        Backend().Render(engine.GetScenes(), engine.GetRenderSettings());
        return Backend().ReadPixels();
    }

    // Shares its name with the namespace. `engine::` still finds the namespace, because a name
    // before `::` is looked up only among namespaces, types and templates.
    engine::Engine engine;
    // These pointers do not own anything: the objects belong to the scene. They stay null when
    // SetUp skips.
    engine::Scene* scene = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* cube = nullptr;
    engine::MeshRenderer* cubeRenderer = nullptr;
    // The same material the ground's renderer holds, so a property set here shows in the next
    // frame.
    std::shared_ptr<engine::Material> groundMaterial;
};

TEST_F(RenderSceneTest, CubeFillsTheMiddleGroundTheBottomAndBackgroundTheTop) {
    const engine::RenderedImage image = RenderFrame();
    // The fixed coordinates in the other tests assume this size.
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    const int cx = image.width / 2;
    const int cy = image.height / 2;

    EXPECT_TRUE(test::IsReddish(image.At(cx, cy)));
    // CountPixels leaves out the upper bounds, so the square is exactly 40 by 40 pixels and every
    // one of them must be red.
    EXPECT_EQ(test::CountPixels(image, cx - 20, cy - 20, cx + 20, cy + 20, test::IsReddish), 40 * 40);
    EXPECT_TRUE(test::IsGreenish(image.At(cx, 30)));
    EXPECT_TRUE(test::IsGreenish(image.At(40, 200)));
    // Distance adds up the differences in red, green and blue and ignores alpha, so 0.02 is the
    // allowance for all three together.
    EXPECT_LT(test::Distance(image.At(cx, image.height - 20), kBackground), 0.02f);
    EXPECT_LT(test::Distance(image.At(20, image.height - 20), kBackground), 0.02f);
}

TEST_F(RenderSceneTest, TranslucentPanelTintsWhatLiesBehindIt) {
    const engine::RenderedImage image = RenderFrame();
    // The panel stands left of the cube; the same place on the right shows bare ground.
    int bluer = 0;
    // Compares 30 rows of 20 samples with their mirror images: x 0 pairs with 539, x 190 with 349.
    for (int y = 300; y < 600; y += 10)
        for (int x = 0; x < 200; x += 10) {
            const Color left = image.At(x, y);
            const Color right = image.At(image.width - 1 - x, y);
            // Pairs whose right side shows something other than ground do not count. At alpha 0.5
            // the panel mixes its blue with the ground, so blue must rise and green must fall.
            if (test::IsGreenish(right) && left.b > right.b + 0.2f && left.g < right.g)
                ++bluer;
        }
    EXPECT_GT(bluer, 10);
}

TEST_F(RenderSceneTest, LabelDrawsLightGlyphsOnTheRight) {
    // The sky, ground, cube and panel each have at least one channel well below 0.8, so only the
    // label can pass.
    auto isWhite = [](Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; };
    const engine::RenderedImage withLabel = RenderFrame();
    const int labelPixels = test::CountPixels(withLabel, 270, 480, 540, 960, isWhite);
    EXPECT_GT(labelPixels, 200);
    EXPECT_EQ(test::CountPixels(withLabel, 0, 0, 270, 960, isWhite), 0);
    EXPECT_EQ(Backend().LastFrameStats().labels, 1);

    scene->Find("Label")->GetComponent<engine::TextLabel3D>()->SetText("");
    const engine::RenderedImage without = RenderFrame();
    EXPECT_EQ(test::CountPixels(without, 270, 480, 540, 960, isWhite), 0);
}

// Each way of hiding the cube is tried alone. The middle pixel then shows the green ground behind
// it, which IsReddish rejects.
TEST_F(RenderSceneTest, HiddenCubesAreNotDrawn) {
    struct Case {
        const char* what;
        void (*hide)(engine::GameObject&, engine::MeshRenderer&);
    };
    const Case cases[] = {
        {"object switched off", [](engine::GameObject& o, engine::MeshRenderer&) { o.SetActive(false); }},
        {"renderer disabled", [](engine::GameObject&, engine::MeshRenderer& r) { r.SetEnabled(false); }},
        {"no material", [](engine::GameObject&, engine::MeshRenderer& r) { r.SetSharedMaterial(nullptr); }},
        {"fully transparent tint",
         [](engine::GameObject&, engine::MeshRenderer& r) {
             r.SetTint(Color{1.0f, 1.0f, 1.0f, 0.0f});
         }},
    };
    // Kept aside because the "no material" case takes it off the renderer.
    auto material = cubeRenderer->SharedMaterial();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes all four ways of hiding before each case. The check that the cube is visible
        // again keeps a case from passing merely because the one before left it hidden.
        cube->SetActive(true);
        cubeRenderer->SetEnabled(true);
        cubeRenderer->SetSharedMaterial(material);
        cubeRenderer->ClearTint();
        ASSERT_TRUE(test::IsReddish(RenderFrame().At(270, 480)));
        c.hide(*cube, *cubeRenderer);
        EXPECT_FALSE(test::IsReddish(RenderFrame().At(270, 480)));
    }
}

TEST_F(RenderSceneTest, CubeToTheRightOfTheCameraAppearsOnTheRight) {
    cube->GetTransform().SetPosition(kCubePosition + Vec3(3.0f, 0.0f, 0.0f));
    const engine::RenderedImage image = RenderFrame();
    // The strip from x 240 to 299 is left out of both counts, so an edge of the cube near the
    // middle cannot upset the test.
    EXPECT_GT(test::CountPixels(image, 300, 380, 540, 580, test::IsReddish), 1000);
    EXPECT_EQ(test::CountPixels(image, 0, 380, 240, 580, test::IsReddish), 0);
}

TEST_F(RenderSceneTest, FogColourChangesFarPixelsMoreThanNearOnes) {
    engine.GetRenderSettings().fogEnabled = true;
    engine.GetRenderSettings().fogDensity = 0.04f;
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    engine.GetRenderSettings().fogColor = red;
    const engine::RenderedImage redFog = RenderFrame();
    engine.GetRenderSettings().fogColor = white;
    const engine::RenderedImage whiteFog = RenderFrame();

    // Just below the ground's far edge it is some 50 units away, at the bottom about 11.
    const int farY = 650;
    const int nearY = 10;
    // Fog does not touch the background, so a far row that missed the ground would not change at
    // all; this stops the test with a clear message instead.
    ASSERT_GT(test::Distance(redFog.At(20, farY), kBackground), 0.1f) << "the far row must still be ground";
    const float farChange = test::Distance(redFog.At(20, farY), whiteFog.At(20, farY));
    const float nearChange = test::Distance(redFog.At(20, nearY), whiteFog.At(20, nearY));
    EXPECT_GT(farChange, 0.8f);
    EXPECT_GT(farChange, nearChange * 1.5f);
    EXPECT_TRUE(test::IsReddish(redFog.At(20, farY)));
    EXPECT_GT(whiteFog.At(20, farY).b, 0.6f);
    // The background is the camera's colour, fog or not.
    EXPECT_LT(test::Distance(redFog.At(20, 940), kBackground), 0.02f);
}

TEST_F(RenderSceneTest, GroundShowsTheRedBandOnlyWhileFadedOrBlinking) {
    struct Case {
        float fade;
        float blink;
        float endZ;
        bool band;
    };
    // The band covers the ground from 5 behind the cube's place to `endZ`; the camera stands at −10.
    const Case cases[] = {
        {0.0f, 0.0f, 20.0f, false},
        {1.0f, 0.0f, 20.0f, true},
        {0.0f, 1.0f, 20.0f, true},
        // Both positions equal: no band, only the whole ground's red-light look.
        {1.0f, 0.0f, -5.0f, false},
    };
    // With the cube away, the middle pixel sees the ground at about z 3.3, between the band's
    // start at -5 and its end at 20.
    cube->SetActive(false);
    groundMaterial->SetVector("_StartPosition", Vec4(0.0f, 0.0f, -5.0f, 0.0f));
    for (const Case& c : cases) {
        SCOPED_TRACE("fade " + std::to_string(c.fade) + " blink " + std::to_string(c.blink) + " end " +
                     std::to_string(c.endZ));
        // Fade, blink and end are all set in every case because the material keeps its values from
        // one case to the next.
        groundMaterial->SetFloat("_Fade", c.fade);
        groundMaterial->SetFloat("_Blink", c.blink);
        groundMaterial->SetVector("_EndPosition", Vec4(0.0f, 0.0f, c.endZ, 0.0f));
        const engine::RenderedImage image = RenderFrame();
        // The middle of the screen looks at the cube's place, inside the band; the bottom row lies before it.
        EXPECT_EQ(test::IsReddish(image.At(270, 480)), c.band);
        EXPECT_FALSE(test::IsReddish(image.At(270, 5)));
    }
}

// Neither band position is set, so both read as zero and, being equal, give no band. What changes
// between the two frames is the look of the ground itself, taken at the same pixel.
TEST_F(RenderSceneTest, FadeGivesTheWholeGroundItsRedLightLook) {
    cube->SetActive(false);
    const Color normal = RenderFrame().At(270, 100);
    groundMaterial->SetFloat("_Fade", 1.0f);
    const Color faded = RenderFrame().At(270, 100);
    EXPECT_GT(faded.r, normal.r + 0.15f);
    EXPECT_LT(faded.g, normal.g - 0.15f);
}

TEST_F(RenderSceneTest, CrowdOfIdenticalMembersIsDrawnInOneCall) {
    auto material = std::make_shared<engine::Material>("Member", Color{0.2f, 0.4f, 0.9f, 1.0f});
    for (int i = 0; i < 200; ++i) {
        engine::GameObject& member = scene->CreateGameObject("Member");
        // Ten rows of twenty: member 25 is sixth in the second row, at x 5 * 0.4 - 4 = -2 and z 1
        // * 0.4 + 2 = 2.4.
        member.GetTransform().SetPosition(
            {static_cast<float>(i % 20) * 0.4f - 4.0f, 1.0f, static_cast<float>(i / 20) * 0.4f + 2.0f});
        // As small on screen as the game's members, front row and back alike, so all take one form.
        member.GetTransform().SetLocalScale(Vec3(0.1f));
        member.AddComponent<engine::MeshRenderer>("capsule", material);
    }
    RenderFrame();
    const auto& stats = Backend().LastFrameStats();
    // Ground, cube, the crowd, the panel and the label batch.
    EXPECT_EQ(stats.meshInstances, 203);
    // The label batch is a draw call but not a mesh instance: 1 + 1 + 200 + 1 meshes make 203, in
    // four draws, and the label adds the fifth.
    EXPECT_EQ(stats.drawCalls, 5);
}

// Facets go round a shape's up axis, so a stretched limb or a tall post shows them no more than a
// short one as wide: both take the same form and share a draw.
TEST_F(RenderSceneTest, RoundShapesAsWideTakeTheSameFacetsHoweverTall) {
    auto material = std::make_shared<engine::Material>("Post", Color{0.2f, 0.4f, 0.9f, 1.0f});
    for (float height : {0.1f, 1.5f}) {
        engine::GameObject& post = scene->CreateGameObject("Post");
        // The tall post stands at x 1, the short one at x -1, both at the same depth, so only
        // their heights could set their forms apart.
        post.GetTransform().SetPosition({height > 1.0f ? 1.0f : -1.0f, 1.0f, 3.0f});
        post.GetTransform().SetLocalScale({0.1f, height, 0.1f});
        post.AddComponent<engine::MeshRenderer>("capsule", material);
    }
    RenderFrame();
    const auto& stats = Backend().LastFrameStats();
    // Ground, cube, both posts, the panel and the label batch.
    EXPECT_EQ(stats.meshInstances, 5);
    // Two different forms would need a draw each and bring this to 6.
    EXPECT_EQ(stats.drawCalls, 5);
}

TEST_F(RenderSceneTest, UnknownMeshIsReportedOnceAndSkipped) {
    engine::LogCapture capture;
    // No other test here uses this id, so its single report falls inside this capture. The second
    // frame below is the one that would repeat it.
    cubeRenderer->SetMeshId("teapot-of-doom");
    const engine::RenderedImage image = RenderFrame();
    RenderFrame();
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "\"teapot-of-doom\""), 1);
    EXPECT_FALSE(test::IsReddish(image.At(270, 480)));
}

// Without a camera there is no background colour to take, so every pixel must be black: the three
// channels together may reach no more than 0.01.
TEST_F(RenderSceneTest, WithoutACameraOnlyTheClearColourIsDrawn) {
    camera->SetEnabled(false);
    const engine::RenderedImage image = RenderFrame();
    EXPECT_FALSE(Backend().LastFrameStats().cameraFound);
    EXPECT_EQ(test::CountPixels(image, 0, 0, image.width, image.height,
                                [](Color c) { return c.r + c.g + c.b > 0.01f; }),
              0);
}

TEST_F(RenderSceneTest, PlayingParticleEffectDrawsSparksAndAStoppedOneNothing) {
    // The burst sits at the cube's own place, where the cube would hide it.
    cube->SetActive(false);
    engine::GameObject& burst = scene->CreateGameObject("Burst");
    burst.GetTransform().SetPosition(kCubePosition);
    auto& effect = burst.AddComponent<engine::ParticleEffect>();
    effect.SetDuration(1.0f);
    RegisterSparks();
    effect.SetLookId("sparks");
    // Requiring blue below green keeps the white label out; the ground and the sky fail on red.
    auto isSpark = [](Color c) { return c.r > 0.6f && c.g > 0.55f && c.b < c.g; };

    effect.Play();
    // The effect's time is moved by hand, 0.3 s into a duration of 1 s, so the result does not
    // depend on how long a frame takes.
    effect.Advance(0.3f);
    EXPECT_GT(test::CountPixels(RenderFrame(), 170, 380, 370, 580, isSpark), 20);
    EXPECT_EQ(Backend().LastFrameStats().particleEffects, 1);

    effect.Stop();
    EXPECT_EQ(test::CountPixels(RenderFrame(), 170, 380, 370, 580, isSpark), 0);
}

TEST_F(RenderSceneTest, EffectNamingAnUnknownLookIsReportedOnceAndNotDrawn) {
    cube->SetActive(false);
    engine::LogCapture capture;
    auto& effect = scene->CreateGameObject("Burst").AddComponent<engine::ParticleEffect>();
    effect.SetLookId("glitter-of-doom");
    // The effect has to be playing: a stopped one draws nothing anyway, and the missing look would
    // not be what is tested.
    effect.Play();
    RenderFrame();
    RenderFrame();
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "\"glitter-of-doom\""), 1);
    EXPECT_EQ(Backend().LastFrameStats().particleEffects, 0);
}

TEST_F(RenderSceneTest, MaterialNamingAnUnknownOrBrokenShaderIsReportedOnceAndDrawnLit) {
    // The vertex half is the valid ground shader and `oops` is undeclared, so the failure must be
    // reported for the fragment stage.
    RegisterOnce("broken", std::make_shared<engine::ShaderSource>(engine::ShaderSource{
                               ReadContent("shaders/ground.vert"), "void main() { oops; }"}));
    struct Case {
        const char* shader;
        const char* line;
    };
    const Case cases[] = {
        {"marble-of-doom", "names shader \"marble-of-doom\""},
        {"broken", "Shader \"broken\" (fragment) does not compile"},
    };
    // Taken before any case changes the cube's material; both faulty shaders must give this colour
    // again.
    const Color lit = RenderFrame().At(270, 480);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shader);
        // A new capture for each case starts the counts at zero. The second count, without a text,
        // makes sure that no further error follows from the first.
        engine::LogCapture capture;
        cubeRenderer->SharedMaterial()->SetShaderId(c.shader);
        const engine::RenderedImage image = RenderFrame();
        RenderFrame();
        EXPECT_EQ(capture.Count(engine::LogLevel::Error, c.line), 1);
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
        EXPECT_LT(test::Distance(image.At(270, 480), lit), 0.01f);
    }
}

TEST_F(RenderSceneTest, RegisteredShaderReadsTheMaterialsPropertiesByName) {
    RegisterProbeShader();
    struct Case {
        const char* what;
        void (*set)(engine::Material&);
        Color expected;
    };
    // Each expected colour is `_Tint` * `_Level` + `_Glow`, with unset properties as zero. In the
    // scaled case 0.5 * (1, 0, 1) gives (0.5, 0, 0.5); in the next one only the first three parts
    // of the vector reach `_Glow`.
    const Case cases[] = {
        {"float and colour",
         [](engine::Material& m) {
             m.SetFloat("_Level", 1.0f);
             m.SetColor("_Tint", Color{0.0f, 1.0f, 0.0f, 1.0f});
         },
         {0.0f, 1.0f, 0.0f, 1.0f}},
        {"vector, scaled",
         [](engine::Material& m) {
             m.SetFloat("_Level", 0.5f);
             m.SetVector("_Tint", Vec4(1.0f, 0.0f, 1.0f, 0.0f));
         },
         {0.5f, 0.0f, 0.5f, 1.0f}},
        {"a vector into a three-part uniform",
         [](engine::Material& m) { m.SetVector("_Glow", Vec4(0.0f, 0.0f, 1.0f, 1.0f)); },
         {0.0f, 0.0f, 1.0f, 1.0f}},
        {"none set reads zero", [](engine::Material&) {}, {0.0f, 0.0f, 0.0f, 1.0f}},
    };
    // A first cube with every property set stands left, so the probe in the middle must not inherit
    // what it left in the shader.
    engine::GameObject& other = scene->CreateGameObject("Other");
    other.GetTransform().SetPosition(kCubePosition + Vec3(-3.0f, 0.0f, 0.0f));
    // Its sum is 1 * 1 + 1 = 2 per channel, shown as white. A value left over from it would
    // brighten the probe, most plainly in the last case, which expects black.
    auto full = std::make_shared<engine::Material>("Full", Color{1.0f, 1.0f, 1.0f, 1.0f}, "probe");
    full->SetFloat("_Level", 1.0f);
    full->SetColor("_Tint", Color{1.0f, 1.0f, 1.0f, 1.0f});
    full->SetVector("_Glow", Vec4(1.0f));
    other.AddComponent<engine::MeshRenderer>("cube", full);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new material per case, so no property carries over. Its own red is not read by the
        // probe shader, and would show if the cube were drawn lit instead.
        auto probe = std::make_shared<engine::Material>("Probe", Color{0.9f, 0.1f, 0.1f, 1.0f}, "probe");
        c.set(*probe);
        cubeRenderer->SetSharedMaterial(probe);
        EXPECT_LT(test::Distance(RenderFrame().At(270, 480), c.expected), 0.02f);
    }
}

TEST_F(RenderSceneTest, UnlitMaterialShowsItsColourAsItIs) {
    // Must match the cube's material in SetUp, since the unlit frame is compared with it directly.
    const Color colour{0.9f, 0.1f, 0.1f, 1.0f};
    const Color lit = RenderFrame().At(270, 480);
    cubeRenderer->SharedMaterial()->SetShaderId(engine::Material::kUnlitShader);
    const Color unlit = RenderFrame().At(270, 480);
    EXPECT_LT(test::Distance(unlit, colour), 0.01f);
    EXPECT_GT(test::Distance(lit, colour), 0.05f) << "the lit cube's face is shaded, unlike the unlit one";
}

TEST_F(RenderSceneTest, RenderersOfOneShapeAndShaderShareADrawWhateverTheirColour) {
    std::vector<std::shared_ptr<engine::Material>> colours;
    for (int i = 0; i < 30; ++i) {
        // Runs from 0 for the first crate, (0, 0.2, 1), to 1 for the last, (1, 0.2, 0). Every
        // crate has its own material object, so sharing a draw cannot come from sharing a
        // material.
        const float t = static_cast<float>(i) / 29.0f;
        colours.push_back(std::make_shared<engine::Material>("Crate", Color{t, 0.2f, 1.0f - t, 1.0f}));
        engine::GameObject& crate = scene->CreateGameObject("Crate");
        // All within the camera's view: what lies outside it is not drawn at all.
        crate.GetTransform().SetPosition(
            {-1.8f + static_cast<float>(i % 10) * 0.4f, 0.3f, -3.0f - static_cast<float>(i / 10) * 0.9f});
        crate.GetTransform().SetLocalScale(Vec3(0.3f));
        crate.AddComponent<engine::MeshRenderer>("cube", colours.back());
    }
    const engine::RenderedImage image = RenderFrame();
    const auto& stats = Backend().LastFrameStats();
    // Ground, every opaque cube (the red one among them), the panel and the label batch.
    EXPECT_EQ(stats.meshInstances, 33);
    // The 30 crates and the red cube go out in one draw. The panel is a cube too, but translucent,
    // and takes its own, as do the ground and the label batch.
    EXPECT_EQ(stats.drawCalls, 4);
    // Each still shows its own colour: the first crate row runs from blue on the left to red on the right.
    EXPECT_TRUE(test::IsReddish(image.At(270, 480)));
    int bluish = 0, reddish = 0;
    for (int x = 0; x < image.width; x += 4)
        for (int y = 0; y < 300; y += 4) {
            const Color c = image.At(x, y);
            // The comparison adds 1 when true. Blue must lead both other channels by 0.3, which
            // rules out the ground and the sky.
            bluish += c.b > c.r + 0.3f && c.b > c.g + 0.3f;
            reddish += test::IsReddish(c);
        }
    EXPECT_GT(bluish, 20);
    EXPECT_GT(reddish, 20);
}

TEST_F(RenderSceneTest, RenderersWhollyOutOfViewAreNotSentAndOnesReachingIntoItAre) {
    RenderFrame();
    // Copied into an int, so the frames drawn later cannot change it.
    const int before = Backend().LastFrameStats().meshInstances;
    auto material = std::make_shared<engine::Material>("Crate", Color{0.9f, 0.9f, 0.1f, 1.0f});
    // The camera stands at z -10 looking towards +z.
    for (const Vec3& at : {Vec3(0.0f, 4.0f, -14.0f), Vec3(40.0f, 0.3f, 0.0f), Vec3(0.0f, 40.0f, 0.0f)}) {
        engine::GameObject& crate = scene->CreateGameObject("Hidden");
        crate.GetTransform().SetPosition(at);
        crate.AddComponent<engine::MeshRenderer>("cube", material);
    }
    RenderFrame();
    EXPECT_EQ(Backend().LastFrameStats().meshInstances, before);

    // Its middle is behind the camera, but a long box still reaches in front of it.
    engine::GameObject& beam = scene->CreateGameObject("Beam");
    beam.GetTransform().SetPosition({0.0f, 0.3f, -11.0f});
    beam.GetTransform().SetLocalScale({0.5f, 0.5f, 12.0f});
    beam.AddComponent<engine::MeshRenderer>("cube", material);
    RenderFrame();
    EXPECT_EQ(Backend().LastFrameStats().meshInstances, before + 1);
}

TEST_F(RenderSceneTest, OverlappingTranslucentPanelsBlendFromBackToFrontInOneDraw) {
    const Color behind = RenderFrame().At(270, 480);
    auto panel = [&](const char* name, float z, Color colour) {
        engine::GameObject& object = scene->CreateGameObject(name);
        // On the camera's line of sight through the middle of the screen.
        object.GetTransform().SetPosition({0.0f, 4.0f - 0.3f * (z + 10.0f), z});
        object.GetTransform().SetLocalScale({1.5f, 1.5f, 1.0f});
        // One face each, so each panel blends once.
        return &object.AddComponent<engine::MeshRenderer>(
            "quad", std::make_shared<engine::Material>(name, colour, engine::Material::kUnlitShader));
    };
    const Color front{1.0f, 0.0f, 0.0f, 0.5f};
    const Color back{0.0f, 0.0f, 1.0f, 0.5f};
    // Added front first: the drawing order is the depth's, not the scene's.
    panel("Front", -5.0f, front);
    panel("Back", -4.0f, back);
    const Color seen = RenderFrame().At(270, 480);
    // Source-alpha blending: the upper colour counts by its alpha, the lower by the rest. Nested
    // as below, red comes to 0.5 plus a quarter of the red behind, and blue to 0.25 plus a quarter
    // of the blue behind.
    auto over = [](Color top, Color under) {
        return Color{top.r * top.a + under.r * (1.0f - top.a), top.g * top.a + under.g * (1.0f - top.a),
                     top.b * top.a + under.b * (1.0f - top.a), 1.0f};
    };
    EXPECT_LT(test::Distance(seen, over(front, over(back, behind))), 0.04f);
    // Tells the two orders apart: drawn the other way round, blue would come out ahead of red
    // whatever lies behind.
    EXPECT_GT(seen.r, seen.b);
    const auto& stats = Backend().LastFrameStats();
    // Ground, red cube, the gate panel, both new panels together, the label batch.
    EXPECT_EQ(stats.meshInstances, 5);
    // The new panels share shape and shader, so they go out together, still sorted by depth. The
    // gate panel is a lit cube and keeps a draw of its own.
    EXPECT_EQ(stats.drawCalls, 5);
}

TEST_F(RenderSceneTest, FramesDrawnOffscreenReadBackAsThoseDrawnStraightIntoTheWindow) {
    engine::GlRenderOptions options;
    // Same assets and glyph ranges as the shared backend; otherwise the ground's shader or the
    // label could differ for reasons unrelated to drawing offscreen.
    options.assets = &test::GlTestWindow::Get().Assets();
    options.glyphRanges = {engine::FontAtlas::kAsciiRange, {0xA0, 0x60}};
    options.offscreenFrames = true;
    auto offscreen = engine::GlRenderBackend::Create(test::GlTestWindow::Get().Window(), options);
    ASSERT_NE(offscreen, nullptr);
    const engine::RenderedImage straight = RenderFrame();
    offscreen->Render(engine.GetScenes(), engine.GetRenderSettings());
    const engine::RenderedImage kept = offscreen->ReadPixels();
    // Both sizes must agree before the loop reads the two images at the same coordinates.
    ASSERT_EQ(kept.width, straight.width);
    ASSERT_EQ(kept.height, straight.height);
    int differing = 0;
    for (int y = 0; y < kept.height; y += 2)
        for (int x = 0; x < kept.width; x += 2)
            differing += test::Distance(kept.At(x, y), straight.At(x, y)) > 0.02f;
    EXPECT_EQ(differing, 0);
    // Two blank images would also agree, so this confirms that the scene was really drawn.
    EXPECT_TRUE(test::IsReddish(kept.At(270, 480)));
}

// A round shape small on screen is drawn with fewer facets, yet covers about what the full shape does.
TEST_F(RenderSceneTest, RoundShapesSmallOnScreenKeepTheirOutlineWithFewerFacets) {
    // The same sphere under an id of its own serves as the reference: it keeps all its facets,
    // while the built-in "sphere" takes fewer when small.
    RegisterOnce("full-sphere", std::make_shared<engine::Mesh>(engine::PrimitiveMeshes::Sphere()));
    cube->SetActive(false);
    // Unlit, so every pixel of a ball has the same colour and the count depends on its outline
    // alone.
    auto yellow = std::make_shared<engine::Material>("Yellow", Color{1.0f, 0.9f, 0.1f, 1.0f},
                                                     engine::Material::kUnlitShader);
    auto isYellow = [](Color c) { return c.r > 0.8f && c.g > 0.7f && c.b < 0.3f; };
    for (float scale : {0.12f, 0.4f}) {
        SCOPED_TRACE(scale);
        std::vector<engine::GameObject*> made;
        for (const char* mesh : {"sphere", "full-sphere"}) {
            engine::GameObject& ball = scene->CreateGameObject(mesh);
            // The ids are C strings, so one is wrapped in std::string to compare text instead of
            // addresses. Standing at equal distances left and right of the middle, both balls
            // appear equally large.
            ball.GetTransform().SetPosition({std::string(mesh) == "sphere" ? 1.2f : -1.2f, 1.0f, 0.0f});
            ball.GetTransform().SetLocalScale(Vec3(scale));
            ball.AddComponent<engine::MeshRenderer>(mesh, yellow);
            made.push_back(&ball);
        }
        const engine::RenderedImage image = RenderFrame();
        // The world looks down +z with +x to the right: the built-in sphere is on the right.
        const int coarse = test::CountPixels(image, 270, 0, 540, 960, isYellow);
        const int full = test::CountPixels(image, 0, 0, 270, 960, isYellow);
        // With only a handful of pixels the 20 % allowance would say little. At 100 pixels for the
        // full sphere, the coarse one may cover 80 to 120.
        EXPECT_GT(full, 20);
        EXPECT_NEAR(static_cast<float>(coarse), static_cast<float>(full), 0.2f * static_cast<float>(full));
        // Switched off before the next scale, whose counts over each half of the image would
        // otherwise include these balls as well.
        for (engine::GameObject* ball : made)
            ball->SetActive(false);
    }
}

}  // namespace
