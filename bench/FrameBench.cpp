#include <cstdlib>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "content/looks/LookAssets.h"
#include "content/scenes/CoreLayout.h"
#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/WindowRenderer.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/frame/Game.h"
#include "game/interfaces/ICharacterService.h"
#include "game/interfaces/IPlayerService.h"
#include "game/interfaces/IStagesService.h"
#include "game/interfaces/ITutorialService.h"
#include "game/shared/CrowdMap.h"
#include "game/shared/GateDefinition.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kCrowd = 200;

/// The game in its window a second into the first stage, the player's crowd grown to 200 and standing
/// where it was stopped, so every measured frame shows the same scene.
struct MidRun {
    // Declared before the engine so that it is destroyed after it: the engine owns the render
    // backend, which was created on this window.
    std::unique_ptr<engine::SdlWindow> window;
    engine::Engine engine;
    game::Game game{engine, CROWDLIGHT_CONTENT_DIR};
    // Borrowed from the engine, which owns the backend; null until Build has created it.
    engine::GlRenderBackend* renderer = nullptr;
    int members = 0;

    // Returns false as soon as a step fails, leaving the object partly built, so the caller must
    // discard it. The input, backend, prefs and content are all in place before the game starts.
    bool Build() {
        window = engine::SdlWindow::Create(kWidth, kHeight, "frame bench");
        if (!window)
            return false;
        window->SetTargetFrameRate(0);
        auto input = std::make_unique<engine::ScriptedInputSource>();
        input->SetScreen(kWidth, kHeight);
        // Kept because ownership moves to the engine on the next line, while the touches are
        // scripted only after the stage has started.
        engine::ScriptedInputSource* finger = input.get();
        engine.SetInputSource(std::move(input));
        auto backend =
            engine::WindowRenderer::Create(*window, content::LookAssets::RenderOptions(engine.GetAssets()));
        if (!backend)
            return false;
        renderer = backend.get();
        engine.SetRenderBackend(std::move(backend));
        engine.SetPrefs(std::make_unique<engine::MemoryPrefs>());
        engine.GetApplication().SetUrlOpener([](const std::string&) { return true; });
        content::RegisterAll(engine);
        game.SetLayoutBuilder(content::BuildCoreLayout);
        if (!game.Start())
            return false;
        // One second of game time at 60 frames a second, played before the services are looked up.
        Frames(60);
        auto* stages = Find<game::IStagesService>();
        auto* characters = Find<game::ICharacterService>();
        auto* player = Find<game::IPlayerService>();
        if (!stages || !characters || !player)
            return false;
        stages->StartCurrentStage();
        // A fresh store's first stage opens with a tutorial step that stops the game; it is read.
        Frames(1);
        if (auto* tutorial = Find<game::ITutorialService>())
            tutorial->EndTutorial();
        // Runs for a second, then lets go before the first gate.
        const long long now = engine.FrameCount();
        // Frame numbers are absolute, hence the offset from now. The finger is down from frame now
        // + 1 to now + 60, and the 70 frames played next leave ten after the release.
        finger->PointerDownAt(now + 1, {kWidth * 0.5f, 300.0f});
        finger->PointerUpAt(now + 60);
        Frames(70);
        game::GateDefinition grow;
        grow.type = game::GateType::Add;
        // The gate adds only the shortfall: with 1 member living its value is 199, which brings
        // the crowd to 200.
        grow.value = kCrowd - characters->GetLivingCount(player->Characters());
        characters->ModifyCountAndOffset(player->Characters(), grow, player->AveragePosition());
        // The new members run to their places.
        Frames(120);
        // Counted again after the extra frames, so the reported figure is what is really living
        // and not the target.
        members = characters->GetLivingCount(player->Characters());
        // A stage that ended during the preparation counts as a failed build.
        return stages->IsStagePlaying();
    }

    template <typename T>
    T* Find() {
        // Null when there is no container yet or T is not bound in it, so callers must check the
        // result.
        engine::Container* container = game.GetContainer();
        return container && container->IsBound<T>() ? container->Resolve<T>() : nullptr;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.Frame(kFrameSeconds);
    }
};

MidRun* SharedMidRun() {
    // Built once for both benchmarks and kept to the end of the process: a window is slow to make.
    static MidRun* run = [] {
        // A failed build is remembered as null, so later benchmarks skip at once instead of trying
        // again.
        auto* built = new MidRun();
        if (!built->Build()) {
            delete built;
            return static_cast<MidRun*>(nullptr);
        }
        return built;
    }();
    return run;
}

// Call after the timed loop: the draw figures belong to the last frame rendered, not to an average
// over the iterations.
void Report(benchmark::State& state, const MidRun& run) {
    state.counters["members"] = run.members;
    state.counters["instances"] = run.renderer->LastFrameStats().meshInstances;
    state.counters["drawCalls"] = run.renderer->LastFrameStats().drawCalls;
}

void BM_MidRunRenderOnly(benchmark::State& state) {
    MidRun* run = SharedMidRun();
    if (!run) {
        state.SkipWithError("no game window (needs SDL_VIDEODRIVER=offscreen with mesa, or a display)");
        return;
    }
    for (auto _ : state) {
        run->renderer->Render(run->engine.GetScenes(), run->engine.GetRenderSettings());
        run->renderer->Finish();
    }
    Report(state, *run);
}
BENCHMARK(BM_MidRunRenderOnly)->Unit(benchmark::kMillisecond);

// The same frame without the interface: the difference to the one above is the 2D pass (the HUD's
// panels, bar, lamp and outlined text).
void BM_MidRunRenderWithoutInterface(benchmark::State& state) {
    MidRun* run = SharedMidRun();
    if (!run) {
        state.SkipWithError("no game window (needs SDL_VIDEODRIVER=offscreen with mesa, or a display)");
        return;
    }
    // Only canvases that are active now are remembered, so one that was already hidden is not
    // switched on at the end.
    std::vector<engine::GameObject*> canvases;
    for (engine::Canvas* canvas : run->engine.GetScenes().FindComponents<engine::Canvas>())
        if (canvas->GetGameObject().ActiveSelf())
            canvases.push_back(&canvas->GetGameObject());
    for (engine::GameObject* canvas : canvases)
        canvas->SetActive(false);
    // Hiding and restoring stay outside this loop, so their cost is not timed.
    for (auto _ : state) {
        run->renderer->Render(run->engine.GetScenes(), run->engine.GetRenderSettings());
        run->renderer->Finish();
    }
    // The run is shared, so the interface must be back before the next benchmark uses it.
    for (engine::GameObject* canvas : canvases)
        canvas->SetActive(true);
    Report(state, *run);
}
BENCHMARK(BM_MidRunRenderWithoutInterface)->Unit(benchmark::kMillisecond);

// The game goes on under a whole frame (the rival runs, the light counts), so every run plays its frames
// from a fresh mid-run of its own: each repetition shows the same running scene from the same moment.
void BM_MidRunWholeFrame(benchmark::State& state) {
    auto run = std::make_unique<MidRun>();
    if (!run->Build()) {
        state.SkipWithError("no game window (needs SDL_VIDEODRIVER=offscreen with mesa, or a display)");
        return;
    }
    for (auto _ : state) {
        run->engine.Frame(kFrameSeconds);
        run->renderer->Finish();
    }
    Report(state, *run);
}
// A second of play: the crowd stands where it was let go and the rival is still far away.
BENCHMARK(BM_MidRunWholeFrame)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace

// The driver is chosen before any benchmark can create the window. The final 0 keeps a value
// already set in the environment, so a caller can pick another driver.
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
