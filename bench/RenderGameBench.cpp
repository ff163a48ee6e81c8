#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/Bot.h"
#include "bench/QuietProcess.h"
#include "content/Content.h"
#include "content/looks/LookAssets.h"
#include "content/scenes/CoreLayout.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/WindowRenderer.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/scene/Transform.h"
#include "game/frame/Game.h"
#include "game/interfaces/ICharacterService.h"
#include "game/interfaces/IMovementService.h"
#include "game/interfaces/IPlayerService.h"
#include "game/run/CharacterConfig.h"
#include "game/run/MovementView.h"
#include "game/shared/GateDefinition.h"

// A program cannot pin itself to cores, so the two-core figures come from running it pinned:
//   bench_RenderGameBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//   taskset -c 0,1 bench_RenderGameBench --benchmark_filter=MidRun --benchmark_repetitions=5 ...
// Under a display (xvfb-run -a, SDL_VIDEODRIVER=x11) the presented frame waits for the window system as
// a player's does; SDL's offscreen driver presents nothing. Note the machine's load beside the figures.

extern char** environ;

namespace {

// Every allocation through operator new in this program, so a frame's own can be counted.
std::atomic<long long> gAllocations{0};

}  // namespace

// GCC takes the pairing of these replacements with malloc and free, once inlined, for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr float kStep = 1.0f / 60.0f;
// The bot's first stage is mid-run between two rows of gates by then.
constexpr int kMidRunFrame = 1650;
// Frames for the grown crowd to take its formation before the timed frames.
constexpr int kSettleFrames = 30;

/// The real game mid-run with the player's crowd topped up through an extra gate to `crowd` members
/// (200 unless asked), on a window of `width` x `height` (540x960 unless asked): the track, its
/// environment, gates with labels, the gantry light, both crowds as authored, the interface over it.
class MidRunGame {
public:
    /// Null once ready, else what went wrong.
    const char* Start(int crowd = 200, int width = 540, int height = 960) {
        window = engine::SdlWindow::Create(width, height, "render bench");
        if (!window)
            return "no GL context (set SDL_VIDEODRIVER=offscreen with mesa installed)";
        window->SetTargetFrameRate(0);
        engine::log::SetConsoleEnabled(false);
        auto source = std::make_unique<app::Bot>(engine, 0.3f);
        app::Bot* bot = source.get();
        engine.SetInputSource(std::move(source));
        engine.SetPrefs(std::make_unique<engine::MemoryPrefs>());
        engine.GetApplication().SetUrlOpener([](const std::string&) { return true; });
        content::RegisterAll(engine);
        auto backend =
            engine::WindowRenderer::Create(*window, content::LookAssets::RenderOptions(engine.GetAssets()));
        if (!backend)
            return "the GL renderer did not start";
        renderer = backend.get();
        game = std::make_unique<game::Game>(engine, CROWDLIGHT_CONTENT_DIR);
        game->SetLayoutBuilder(content::BuildCoreLayout);
        // A crowd past the authored pool needs a pool that large.
        if (game->Prepare())
            if (auto* config = game->AuthoredRecord<game::CharacterConfig>())
                config->initialCount = std::max(config->initialCount, crowd);
        game->OnComposed().Subscribe(this, [this, bot](engine::Container& composed) {
            container = &composed;
            bot->Attach(composed);
        });
        if (!game->Start())
            return "the game did not start";
        // The play up to mid-run is not drawn: the renderer joins for the timed frames only.
        for (int i = 0; i < kMidRunFrame; ++i)
            engine.Frame(kStep);
        if (!container)
            return "the game was not composed";
        auto* characters = container->Resolve<game::ICharacterService>();
        auto* player = container->Resolve<game::IPlayerService>();
        auto* movement = container->Resolve<game::IMovementService>();
        if (!characters || !player || !movement || !movement->Movement())
            return "the game binds no crowd or mover";
        const int living = characters->GetLivingCount(player->Characters());
        if (living < crowd)
            characters->ModifyCountAndOffset(player->Characters(),
                                             game::GateDefinition{crowd - living, false, game::GateType::Add},
                                             movement->Movement()->GetTransform().Position());
        for (int i = 0; i < kSettleFrames; ++i)
            engine.Frame(kStep);
        members = characters->GetLivingCount(player->Characters());
        engine.SetRenderBackend(std::move(backend));
        engine.Frame(kStep);
        return nullptr;
    }

    void Report(benchmark::State& state) const {
        state.counters["members"] = members;
        state.counters["instances"] = renderer->LastFrameStats().meshInstances;
        state.counters["drawCalls"] = renderer->LastFrameStats().drawCalls;
        state.counters["labels"] = renderer->LastFrameStats().labels;
    }

    // First, so its GL context outlives the renderer the engine owns.
    std::unique_ptr<engine::SdlWindow> window;
    engine::Engine engine{1};
    std::unique_ptr<game::Game> game;
    engine::GlRenderBackend* renderer = nullptr;
    engine::Container* container = nullptr;
    int members = 0;
};

// CPU time of every thread of the program, the software renderer's included: what a frame costs
// whatever the number of cores, so it foretells the figures on fewer of them.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// CPU time of the calling thread alone: the software renderer shades vertices and bins triangles on
// the thread that draws, so this is the part of a frame more cores do not shorten.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Only the drawing, waited for until the GPU is done. Arguments: the crowd, the window's width and height.
void BM_RenderGameMidRun(benchmark::State& state) {
    MidRunGame run;
    if (const char* error = run.Start(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                      static_cast<int>(state.range(2)))) {
        state.SkipWithError(error);
        return;
    }
    // A frame or two fill the caches and grow the buffers; the steady frames are the ones counted.
    for (int i = 0; i < 3; ++i)
        run.renderer->Render(run.engine.GetScenes(), run.engine.GetRenderSettings());
    const long long allocationsBefore = gAllocations.load();
    const double cpuBefore = ProcessCpuMs();
    const double threadBefore = ThreadCpuMs();
    for (auto _ : state) {
        run.renderer->Render(run.engine.GetScenes(), run.engine.GetRenderSettings());
        run.renderer->Finish();
    }
    const double iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["allThreadsCpuMs"] = (ProcessCpuMs() - cpuBefore) / iterations;
    state.counters["mainThreadCpuMs"] = (ThreadCpuMs() - threadBefore) / iterations;
    state.counters["allocsPerFrame"] =
        static_cast<double>(gAllocations.load() - allocationsBefore) / iterations;
    run.Report(state);
}
BENCHMARK(BM_RenderGameMidRun)
    ->ArgNames({"members", "w", "h"})
    ->Args({200, 540, 960})
    ->Args({800, 540, 960})
    ->Args({200, 1080, 1920})
    ->Unit(benchmark::kMillisecond);

// The frame as the window shows it: drawn, then presented, as the game loop does, and waited for: the
// offscreen driver's present returns before the software renderer has drawn anything.
void BM_RenderGameMidRunPresented(benchmark::State& state) {
    MidRunGame run;
    if (const char* error = run.Start()) {
        state.SkipWithError(error);
        return;
    }
    for (auto _ : state) {
        run.renderer->Render(run.engine.GetScenes(), run.engine.GetRenderSettings());
        run.window->Present();
        run.renderer->Finish();
    }
    run.Report(state);
}
BENCHMARK(BM_RenderGameMidRunPresented)->Unit(benchmark::kMillisecond);

/// An X server of its own in memory, for the window run to measure what a real display costs (the
/// offscreen driver skips the X client and its buffers). Stopped when it goes out of scope.
class VirtualDisplay {
public:
    VirtualDisplay() {
        // A display number nobody else is likely to hold on a shared machine.
        const int number = 100 + static_cast<int>(getpid() % 800);
        name = ":" + std::to_string(number);
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        _pid =
            bench::QuietProcess({"Xvfb", name, "-screen", "0", "1080x1920x24", "-nolisten", "tcp"}).Start();
        for (int i = 0; i < 100 && _pid != 0 && !std::filesystem::exists(socket); ++i)
            usleep(50'000);
        ready = _pid != 0 && std::filesystem::exists(socket);
    }
    ~VirtualDisplay() {
        if (_pid == 0)
            return;
        kill(_pid, SIGTERM);
        int status = 0;
        waitpid(_pid, &status, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    std::string name;
    bool ready = false;

private:
    pid_t _pid = 0;
};

// The high-water mark of resident memory of the game's own window run over one whole stage, with the
// bot playing: the executable is started fresh for every repetition, so each figure is its own peak.
// Argument 0 runs it on the offscreen driver, 1 in an X window on a virtual display, as a desktop
// would. The time is the whole run's, start-up and exit included.
void BM_WindowStagePeakMemory(benchmark::State& state) {
    const bool x11 = state.range(0) == 1;
    // CROWDLIGHT_APP names another build of the game, to compare two builds on the same machine.
    const char* other = std::getenv("CROWDLIGHT_APP");
    const std::string app = other && *other ? other : CROWDLIGHT_APP_PATH;
    const std::string prefs = (std::filesystem::temp_directory_path() /
                               ("crowdlight-bench-" + std::to_string(getpid()) + ".sqlite3"))
                                  .string();
    std::unique_ptr<VirtualDisplay> display;
    std::vector<std::string> env = bench::QuietProcess::Environment();
    if (x11)
        std::erase_if(env, [](const std::string& entry) {
            return entry.starts_with("DISPLAY=") || entry.starts_with("SDL_VIDEODRIVER=");
        });
    if (x11) {
        display = std::make_unique<VirtualDisplay>();
        if (!display->ready) {
            state.SkipWithError("no virtual display (needs Xvfb)");
            return;
        }
        env.push_back("DISPLAY=" + display->name);
        env.push_back("SDL_VIDEODRIVER=x11");
    }
    bench::QuietProcess game(
        {app, "--bot", "--until", "stages:1", "--window", "540x960", "--seed", "1", "--prefs", prefs}, env);
    double peakMb = 0.0;
    for (auto _ : state) {
        std::filesystem::remove(prefs);
        const pid_t pid = game.Start();
        if (pid == 0) {
            state.SkipWithError("the game could not be started");
            break;
        }
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError(
                "the game's window run failed (needs a display or SDL_VIDEODRIVER=offscreen)");
            break;
        }
        peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    }
    std::filesystem::remove(prefs);
    state.counters["peakMB"] = peakMb;
}
BENCHMARK(BM_WindowStagePeakMemory)->ArgName("x11")->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    // Figures are for the software renderer, with or without a display.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
