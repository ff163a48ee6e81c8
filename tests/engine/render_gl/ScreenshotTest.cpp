/*
 * Renders a small scene through the shared GL window and checks that the saved PNG holds the same
 * pixels as the frame read back, then that saves which cannot succeed return false and log an
 * error. RenderedImage counts rows from the bottom and a PNG from the top, so the comparison flips
 * the row index. The tests that draw are skipped where there is no GL context; the empty image
 * test runs anywhere.
 */
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/engine/render_gl/GlTestWindow.h"

namespace {

using engine::Color;

// The process id in the name keeps test binaries running side by side from overwriting each
// other's files.
std::filesystem::path TempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("crowdlight-" + std::to_string(::getpid()) + "-" + name);
}

TEST(ScreenshotTest, PngHoldsTheFrameWithItsTopRowFirst) {
    SKIP_WITHOUT_GL();
    engine::Engine engine;
    engine::Scene& scene = engine.GetScenes().CreateScene("Shot");
    engine::GameObject& cameraObject = scene.CreateGameObject("Camera");
    cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -5.0f});
    cameraObject.AddComponent<engine::Camera>().SetBackgroundColor(Color{0.0f, 0.0f, 1.0f, 1.0f});
    // A wide red bar across the lower part of the view only.
    engine::GameObject& bar = scene.CreateGameObject("Bar");
    // Scaled to one unit high, the bar spans y from -2.5 to -1.5, wholly below the camera's axis.
    // The picture is thus different top and bottom, and an upside-down PNG shows up.
    bar.GetTransform().SetPosition({0.0f, -2.0f, 0.0f});
    bar.GetTransform().SetLocalScale({20.0f, 1.0f, 0.1f});
    bar.AddComponent<engine::MeshRenderer>(
        "cube", std::make_shared<engine::Material>("Red", Color{1.0f, 0.0f, 0.0f, 1.0f}));

    auto& backend = test::GlTestWindow::Get().Backend();
    backend.Render(engine.GetScenes(), engine.GetRenderSettings());
    const engine::RenderedImage frame = backend.ReadPixels();
    const std::filesystem::path path = TempPath("shot.png");
    ASSERT_TRUE(backend.SaveScreenshot(path.string()));

    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb return four bytes per pixel whatever the file stores, which the
    // pointer step below relies on.
    unsigned char* png = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(width, frame.width);
    EXPECT_EQ(height, frame.height);
    int matching = 0, redRowsInPng = 0, redRowsInFrame = 0;
    for (int y = 0; y < height; ++y) {
        // PNG row y is the frame's row height − 1 − y from the bottom.
        const unsigned char* p = png + (static_cast<std::size_t>(y) * width + width / 2) * 4;
        const Color c = frame.At(width / 2, height - 1 - y);
        // A tolerance of 0.01 is about 2.5 steps of an 8-bit channel, enough for rounding.
        if (std::abs(p[0] / 255.0f - c.r) < 0.01f && std::abs(p[2] / 255.0f - c.b) < 0.01f)
            ++matching;
        // Red rows count only in the lower half of each picture, with the same thresholds scaled
        // by 255 for the frame's floats.
        redRowsInPng += p[0] > 100 && p[2] < 30 && y > height / 2 ? 1 : 0;
        redRowsInFrame += c.r > 100 / 255.0f && c.b < 30 / 255.0f && height - 1 - y < height / 2 ? 1 : 0;
    }
    stbi_image_free(png);
    std::filesystem::remove(path);
    EXPECT_EQ(matching, height);
    // Without this, a picture missing its bar would pass the next check as 0 equal to 0.
    EXPECT_GT(redRowsInPng, 20);
    EXPECT_EQ(redRowsInPng, redRowsInFrame);
}

TEST(ScreenshotTest, UnwritablePathIsReportedAndReturnsFalse) {
    SKIP_WITHOUT_GL();
    engine::Engine engine;
    auto& backend = test::GlTestWindow::Get().Backend();
    // A frame is drawn first so that the save fails because of its path, not for want of a
    // picture.
    backend.Render(engine.GetScenes(), engine.GetRenderSettings());
    engine::LogCapture capture;
    EXPECT_FALSE(backend.SaveScreenshot("/nonexistent-folder/shot.png"));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "/nonexistent-folder/shot.png"), 1);
}

// Reading a pixel of an empty image must give transparent black.
TEST(ScreenshotTest, EmptyImageIsNotWritten) {
    engine::LogCapture capture;
    const engine::RenderedImage empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FALSE(empty.SavePng(TempPath("empty.png").string()));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "nothing has been drawn"), 1);
    EXPECT_EQ(empty.At(0, 0), (Color{0.0f, 0.0f, 0.0f, 0.0f}));
}

}  // namespace
