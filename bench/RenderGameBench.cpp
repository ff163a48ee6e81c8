#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/Bot.h"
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
#include "game/frame/Game.h"
#include "game/frame/interfaces/ICharacterService.h"
#include "game/frame/interfaces/IPlayerService.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
// The bot's first stage has grown to its full 200 members by then, mid-run between two rows of gates.
constexpr int kMidRunFrame = 1650;

// The real game mid-run at 540x960: the track, its environment, gates with labels, the gantry light,
// both crowds as authored, the interface over it. Only the drawing is timed.
void BM_RenderGameMidRun(benchmark::State& state) {
    auto window = engine::SdlWindow::Create(540, 960, "render bench");
    if (!window) {
        state.SkipWithError("no GL context (set SDL_VIDEODRIVER=offscreen with mesa installed)");
        return;
    }
    engine::log::SetConsoleEnabled(false);
    engine::Engine engine(1);
    auto source = std::make_unique<app::Bot>(engine, 0.3f);
    app::Bot* bot = source.get();
    engine.SetInputSource(std::move(source));
    engine.SetPrefs(std::make_unique<engine::MemoryPrefs>());
    engine.GetApplication().SetUrlOpener([](const std::string&) { return true; });
    content::RegisterAll(engine);
    auto backend =
        engine::WindowRenderer::Create(*window, content::LookAssets::RenderOptions(engine.GetAssets()));
    if (!backend) {
        state.SkipWithError("the GL renderer did not start");
        return;
    }
    engine::GlRenderBackend* renderer = backend.get();
    game::Game game(engine, CROWDLIGHT_CONTENT_DIR);
    game.SetLayoutBuilder(content::BuildCoreLayout);
    engine::Container* container = nullptr;
    game.OnComposed().Subscribe(nullptr, [&](engine::Container& composed) {
        container = &composed;
        bot->Attach(composed);
    });
    if (!game.Start()) {
        state.SkipWithError("the game did not start");
        return;
    }
    // The play up to mid-run is not drawn: the renderer joins for the timed frames only.
    for (int i = 0; i < kMidRunFrame; ++i)
        engine.Frame(kStep);
    engine.SetRenderBackend(std::move(backend));
    engine.Frame(kStep);
    for (auto _ : state) {
        renderer->Render(engine.GetScenes(), engine.GetRenderSettings());
        renderer->Finish();
    }
    if (container)
        if (auto* characters = container->Resolve<game::ICharacterService>())
            state.counters["members"] =
                characters->GetLivingCount(container->Resolve<game::IPlayerService>()->Characters());
    state.counters["instances"] = renderer->LastFrameStats().meshInstances;
    state.counters["drawCalls"] = renderer->LastFrameStats().drawCalls;
    state.counters["labels"] = renderer->LastFrameStats().labels;
}
BENCHMARK(BM_RenderGameMidRun)->Unit(benchmark::kMillisecond);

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
