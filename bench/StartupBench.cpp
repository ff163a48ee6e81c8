#include <cstdlib>
#include <memory>

#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "content/looks/LookAssets.h"
#include "content/scenes/CoreLayout.h"
#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/WindowRenderer.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "game/frame/Game.h"
#include "game/interfaces/IStagesService.h"
#include "game/shared/StageConfig.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// Composition waits for the Core scene's load; far more frames than that take.
constexpr int kFrameLimit = 120;

struct Session {
    engine::Engine engine;
    game::Game game{engine, CROWDLIGHT_CONTENT_DIR};
    bool spawned = false;

    /// Null once the first frame is drawn, else what went wrong.
    const char* Start(engine::SdlWindow& window, int& frames) {
        auto backend =
            engine::WindowRenderer::Create(window, content::LookAssets::RenderOptions(engine.GetAssets()));
        if (!backend)
            return "the GL renderer did not start";
        engine::GlRenderBackend* renderer = backend.get();
        engine.SetRenderBackend(std::move(backend));
        engine.SetPrefs(std::make_unique<engine::MemoryPrefs>());
        content::RegisterAll(engine);
        game.SetLayoutBuilder(content::BuildCoreLayout);
        game.OnComposed().Subscribe(this, [this](engine::Container& container) {
            if (auto* stages = container.Resolve<game::IStagesService>())
                stages->OnStageSpawned().Subscribe(this,
                                                   [this](int, const game::StageConfig&) { spawned = true; });
        });
        if (!game.Start())
            return "the game did not start";
        frames = 0;
        while (frames < kFrameLimit && !(spawned && renderer->LastFrameStats().cameraFound)) {
            engine.Frame(kFrameSeconds);
            ++frames;
        }
        renderer->Finish();
        return renderer->LastFrameStats().cameraFound ? nullptr : "no frame filmed the stage";
    }
};

// From an empty engine to the first frame that films the first stage spawned: renderer start-up (shaders,
// font atlas), content registration, reading the records, composing the Core scene and drawing it.
// The window is made once; its context outlives every engine.
void BM_StartupToFirstFrame(benchmark::State& state) {
    static engine::SdlWindow* window =
        engine::SdlWindow::Create(engine::SdlWindow::kDefaultWidth, engine::SdlWindow::kDefaultHeight,
                                  "startup bench")
            .release();
    if (!window) {
        state.SkipWithError("no game window (needs SDL_VIDEODRIVER=offscreen with mesa, or a display)");
        return;
    }
    int frames = 0;
    std::unique_ptr<Session> previous;
    for (auto _ : state) {
        // Tearing the last game down is not start-up.
        state.PauseTiming();
        previous.reset();
        state.ResumeTiming();
        auto session = std::make_unique<Session>();
        const char* error = session->Start(*window, frames);
        if (error) {
            state.SkipWithError(error);
            return;
        }
        previous = std::move(session);
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    // Figures are for the software renderer, with or without a display.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
