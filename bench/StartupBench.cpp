#include <sys/wait.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/QuietProcess.h"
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
// Left out, as the name says: the process's start, SDL's, the window's and its GL context's (made once;
// the context outlives every engine), audio (none is opened) and the store (one in memory). The
// process benchmark below has them all.
void BM_StartupInAnOpenWindowWithoutAudioOrStore(benchmark::State& state) {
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
BENCHMARK(BM_StartupInAnOpenWindowWithoutAudioOrStore)->Unit(benchmark::kMillisecond)->Iterations(5);

// The whole process, as a player starts it: exec, SDL, the window or none, GL, audio, the store on disk,
// content, composition, the first frame that shows the first stage, then the exit (which the figure
// includes). Argument 0 runs it headless, 1 in a window.
void BM_ProcessToFirstFrame(benchmark::State& state) {
    const bool window = state.range(0) == 1;
    const char* other = std::getenv("CROWDLIGHT_APP");
    const std::string app = other && *other ? other : CROWDLIGHT_APP_PATH;
    const std::string prefs = (std::filesystem::temp_directory_path() /
                               ("crowdlight-startup-" + std::to_string(getpid()) + ".sqlite3"))
                                  .string();
    // The start-up scene hands over to the game scene on frame 12 and the first stage spawns on frame 13:
    // frame 14 is the first that shows it.
    std::vector<std::string> args = {app,  window ? "--window" : "--headless", "--frames", "15", "--prefs",
                                     prefs};
    if (window)
        args.insert(args.begin() + 2, "540x960");
    bench::QuietProcess game(std::move(args));
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(prefs);
        state.ResumeTiming();
        const pid_t pid = game.Start();
        if (pid == 0) {
            state.SkipWithError("the game could not be started");
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game's run of one frame failed");
            break;
        }
    }
    std::filesystem::remove(prefs);
}
BENCHMARK(BM_ProcessToFirstFrame)
    ->ArgName("window")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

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
