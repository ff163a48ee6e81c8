/*
 * Times how long the renderer takes to draw one unchanging stage, once with a single crowd member
 * and once with 200. The benchmark opens a window, starts a renderer on it, fills a scene and then
 * draws that same scene in every iteration. No game frame is stepped in between, so the time is
 * drawing alone. The program's entry point picks the video driver first, because the window is
 * created only once the benchmarks run.
 */
#include <cmath>
#include <cstdlib>
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/WindowRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace {

using engine::Color;
using engine::Vec3;

// The golden angle in radians, about 137.5 degrees: successive members turned by it never line up
// in spokes.
constexpr float kGoldenAngle = 2.3999631f;

// A stage as the rig sees it mid-run: ground, two translucent gates with labels, and a crowd whose
// members are a capsule body and a cube head each, all sharing one material per part.
void BuildStage(engine::Scene& scene, int members) {
    engine::GameObject& cameraObject = scene.CreateGameObject("Camera");
    cameraObject.GetTransform().SetPosition({0.0f, 12.0f, -14.0f});
    cameraObject.GetTransform().LookAt({0.0f, 0.0f, 4.0f});
    cameraObject.AddComponent<engine::Camera>();

    engine::GameObject& ground = scene.CreateGameObject("Ground");
    ground.GetTransform().SetLocalScale({2.0f, 1.0f, 40.0f});
    ground.AddComponent<engine::MeshRenderer>(
        "plane", std::make_shared<engine::Material>("Ground", Color{0.8f, 0.75f, 0.6f, 1.0f}));

    for (int g = 0; g < 2; ++g) {
        engine::GameObject& gate = scene.CreateGameObject("Gate");
        gate.GetTransform().SetPosition({g == 0 ? -2.5f : 2.5f, 1.0f, 12.0f});
        gate.GetTransform().SetLocalScale({2.2f, 2.0f, 0.1f});
        // Each gate gets a material of its own, unlike the members, which share theirs.
        gate.AddComponent<engine::MeshRenderer>(
            "cube", std::make_shared<engine::Material>("Gate", Color{0.15f, 0.8f, 0.35f, 0.55f}));
        engine::GameObject& label = scene.CreateGameObject("Label");
        label.GetTransform().SetPosition({g == 0 ? -2.5f : 2.5f, 2.6f, 12.0f});
        label.AddComponent<engine::TextLabel3D>().SetText(g == 0 ? "×2" : "÷3");
    }

    auto body = std::make_shared<engine::Material>("Body", Color{0.2f, 0.45f, 0.95f, 1.0f});
    auto head = std::make_shared<engine::Material>("Head", Color{0.95f, 0.8f, 0.65f, 1.0f});
    for (int i = 0; i < members; ++i) {
        // Radius grows with the square root of the index, so every member gets about the same
        // ground area. Member 0 stands at the centre, z = 4; member 199 is about 4.94 out, so the
        // crowd ends short of the gates at z = 12.
        const float radius = 0.35f * std::sqrt(static_cast<float>(i));
        const float angle = static_cast<float>(i) * kGoldenAngle;
        const Vec3 place(radius * std::cos(angle), 0.0f, 4.0f + radius * std::sin(angle));
        engine::GameObject& member = scene.CreateGameObject("Member");
        member.GetTransform().SetPosition(place);
        engine::GameObject& bodyObject = member.CreateChild("Body");
        bodyObject.GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
        bodyObject.GetTransform().SetLocalScale({0.4f, 0.25f, 0.4f});
        bodyObject.AddComponent<engine::MeshRenderer>("capsule", body);
        engine::GameObject& headObject = member.CreateChild("Head");
        headObject.GetTransform().SetLocalPosition({0.0f, 0.95f, 0.0f});
        headObject.GetTransform().SetLocalScale(Vec3(0.25f));
        headObject.AddComponent<engine::MeshRenderer>("cube", head);
    }
}

void BM_RenderCrowdFrame(benchmark::State& state) {
    auto window = engine::SdlWindow::Create(540, 960, "render bench");
    if (!window) {
        state.SkipWithError("no GL context (set SDL_VIDEODRIVER=offscreen with mesa installed)");
        return;
    }
    // Declared after the window, so it is destroyed before the window it draws to.
    auto backend = engine::WindowRenderer::Create(*window);
    if (!backend) {
        state.SkipWithError("the GL renderer did not start");
        return;
    }
    engine::Engine engine;
    BuildStage(engine.GetScenes().CreateScene("Stage"), static_cast<int>(state.range(0)));
    // One untimed frame first, so that first-use work stays out of the figures.
    backend->Render(engine.GetScenes(), engine.GetRenderSettings());
    backend->Finish();
    for (auto _ : state) {
        backend->Render(engine.GetScenes(), engine.GetRenderSettings());
        // Waits for the drawing to complete, so an iteration covers more than issuing the
        // commands.
        backend->Finish();
    }
    // The last frame can speak for all, as the scene never changes. The stage holds 3 + 2 ×
    // members mesh renderers: 5 for one member, 403 for 200.
    state.counters["instances"] = backend->LastFrameStats().meshInstances;
    state.counters["drawCalls"] = backend->LastFrameStats().drawCalls;
}
BENCHMARK(BM_RenderCrowdFrame)->Arg(1)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Figures are for the software renderer, with or without a display.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Takes out the flags it knows, so whatever is left is reported as an error before anything
    // runs.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
