#include "app/GameRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <limits>
#include <variant>

#include "app/Bot.h"
#include "app/Gallery.h"
#include "app/GameTrace.h"
#include "app/PublisherTrace.h"
#include "app/SoundDevices.h"
#include "app/TraceWriter.h"
#include "content/Content.h"
#include "content/looks/LookAssets.h"
#include "content/publisherkit/PublisherKit.h"
#include "content/scenes/CoreLayout.h"
#include "content/scenes/InspectorLayout.h"
#include "content/scenes/StartupScene.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/OutputFile.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/WindowRenderer.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/OpenPrefs.h"
#include "engine/prefs/PrefsFileCheck.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/scene/SceneManager.h"
#include "game/frame/Game.h"
#include "game/interfaces/IStagesService.h"
#include "game/interfaces/ITutorialService.h"
#include "game/publisher/VornRemoteConfig.h"
#include "game/shared/StageConfig.h"
#include "publisherkit/MoxCore.h"
#include "publisherkit/MoxEventStore.h"
#include "publisherkit/MoxInterstitials.h"
#if CROWDLIGHT_DEVTOOLS
#include "engine/devtools/DevOverlay.h"
#endif

namespace app {

namespace {

nlohmann::json ToJson(const engine::PrefValue& v) {
    if (const int* i = std::get_if<int>(&v))
        return *i;
    return std::get<std::string>(v);
}

/// Watches the stage events: writes them to the trace and counts results.
class StageWatcher {
public:
    StageWatcher(engine::Engine& engine, TraceWriter& trace, bool autostart, bool narrate)
        : _engine(engine), _trace(trace), _autostart(autostart), _narrate(narrate) {}

    void Attach(game::IStagesService& stages, game::ITutorialService* tutorial) {
        _stages = &stages;
        _tutorial = tutorial;
        stages.OnStageSpawned().Subscribe(this, &StageWatcher::Spawned);
        stages.OnStageStarted().Subscribe(this, &StageWatcher::Started);
        stages.OnStageProgressChanged().Subscribe(this, &StageWatcher::Progress);
        stages.OnStageFinished().Subscribe(this, &StageWatcher::Finished);
        stages.OnStageSkipped().Subscribe(this, &StageWatcher::Skipped);
        _engine.OnFrameEnd().Subscribe(this, &StageWatcher::FrameEnd);
    }

    int Won() const { return _won; }
    int Lost() const { return _lost; }
    int Results() const { return _won + _lost; }

private:
    long long Frame() const { return _engine.FrameCount(); }
    void Spawned(int id, const game::StageConfig& stage) {
        _trace.Event(Frame(), "OnStageSpawned", {id, stage.stageScene});
        if (_narrate)
            std::printf("stage %d (%s) spawned\n", id + 1, stage.stageScene.c_str());
        _startPending = _autostart;
        _spawnedAt = _engine.GetTime().RealTime();
    }
    void Started(int id) {
        _trace.Event(Frame(), "OnStageStarted", {id});
        if (_narrate)
            std::printf("stage %d started\n", id + 1);
    }
    // Every frame of a run: nothing is built for a trace that is not being written.
    void Progress(float p) {
        if (_trace.IsOpen())
            _trace.Event(Frame(), "OnStageProgressChanged", {p});
    }
    void Finished(int id, bool success) {
        _trace.Event(Frame(), "OnStageFinished", {id, success});
        if (_narrate)
            std::printf("stage %d %s after %.1f s\n", id + 1, success ? "won" : "lost",
                        _engine.GetTime().GameTime());
        success ? ++_won : ++_lost;
        _continuePending = _autostart;
    }
    void Skipped(int id) { _trace.Event(Frame(), "OnStageSkipped", {id}); }
    // Starting and continuing wait for the end of the frame, so every handler of the event has run.
    void FrameEnd() {
        if (!_stages)
            return;
        if (_continuePending) {
            // Standing in for the player, it closes the stage's interstitial as soon as it offers to.
            if (publisherkit::MoxInterstitials::IsShowing() && !publisherkit::MoxInterstitials::Close())
                return;
            _continuePending = false;
            _stages->SpawnCurrentStage();
        } else if (_autostart && _tutorial && _tutorial->IsTutorialShowing()) {
            // Nobody taps here: a step that stops the game is read and ended at once.
            _tutorial->EndTutorial();
        } else if (_startPending && _engine.GetTime().RealTime() - _spawnedAt >= kStartDelay) {
            _startPending = false;
            if (!_stages->IsStagePlaying())
                _stages->StartCurrentStage();
        }
    }

    engine::Engine& _engine;
    TraceWriter& _trace;
    bool _autostart;
    bool _narrate;
    game::IStagesService* _stages = nullptr;
    game::ITutorialService* _tutorial = nullptr;
    // Like a player who looks at the menu before starting.
    static constexpr double kStartDelay = 0.5;
    double _spawnedAt = 0.0;
    bool _startPending = false;
    bool _continuePending = false;
    int _won = 0;
    int _lost = 0;
};

}  // namespace

int RunGame(Options options) {
    // A window is opened for play and for screenshots; with no display, play falls back to the bot.
    std::unique_ptr<engine::SdlWindow> window;
    bool narrate = false;
    const bool gallery = !options.galleryDir.empty();
    if (gallery) {
        options.bot = true;
        options.screenshotFile.clear();
    }
    if (!options.headless || !options.screenshotFile.empty() || gallery) {
        // SDL may find a driver with no screen behind it (offscreen, a bare console): a window is only
        // for play when there is a display, or when SDL_VIDEODRIVER names one on purpose.
        const bool display =
            std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
        if (display || !options.screenshotFile.empty() || gallery)
            window = engine::SdlWindow::Create(options.windowWidth, options.windowHeight, "Crowdlight");
        if (!window && (!options.screenshotFile.empty() || gallery)) {
            std::cerr << "crowdlight: no display or OpenGL driver for the screenshot\n";
            return 2;
        }
        if (!window) {
            std::printf("crowdlight: no display here, so one stage is played headless by the bot\n");
            options.headless = true;
            options.bot = true;
            if (!options.untilStages && !options.frames)
                options.untilStages = 1;
            narrate = true;
        }
    }
#if CROWDLIGHT_DEVTOOLS
    // Between the window and the engine: it outlives the renderer that draws it, and goes before the
    // window, whose GL context its clean-up needs.
    std::unique_ptr<engine::DevOverlay> devOverlay;
#endif
    engine::Engine engine(options.seed);
    std::unique_ptr<Gallery> moments =
        gallery ? std::make_unique<Gallery>(engine, options.galleryDir) : nullptr;
    TraceWriter trace;
    std::string error;
    if (!options.traceFile.empty() && !trace.Open(options.traceFile, error)) {
        std::cerr << "crowdlight: " << error << "\n";
        return 2;
    }
    if (!options.screenshotFile.empty() && !engine::IsWritableOutput(options.screenshotFile, error)) {
        std::cerr << "crowdlight: cannot write the screenshot \"" << options.screenshotFile << "\": " << error
                  << "\n";
        return 2;
    }
    engine::LogCapture logs;
    logs.SetListener([&](const engine::LogLine& line) {
        if (trace.IsOpen())
            trace.Log(engine.FrameCount(), engine::ToString(line.level), line.text);
    });

    Bot* bot = nullptr;
    if (options.bot) {
        auto source = std::make_unique<Bot>(engine, options.botLift.value_or(options.botReaction),
                                            options.botNeverLifts, options.botMistakes, options.seed);
        bot = source.get();
        bot->SetShopping(options.botShops);
        if (moments)
            moments->SetPlayerHold([bot](bool held) { bot->Hold(held); });
        engine.SetInputSource(std::move(source));
    } else if (!options.inputFile.empty()) {
        auto source = engine::ScriptedInputSource::FromFile(options.inputFile);
        if (!source)
            return 2;  // the source has said what is wrong with the file
        engine.SetInputSource(std::move(source));
    } else if (window) {
        engine.SetInputSource(window->CreateInputSource());
    }
    const std::string contentDir =
        options.contentDir.empty() ? content::DefaultContentDir() : options.contentDir;
    engine::GlRenderBackend* renderer = nullptr;
    if (window) {
        std::function<void()> topLayer;
#if CROWDLIGHT_DEVTOOLS
        window->MakeCurrent();
        devOverlay = engine::DevOverlay::Create(*window, engine.GetDevPanels());
        if (devOverlay)
            topLayer = [&] { devOverlay->Draw(); };
#endif
        // Pictures and every other asset come from the chosen content folder, never the built-in one.
        engine::GlRenderOptions renderOptions =
            content::LookAssets::RenderOptions(engine.GetAssets(), contentDir);
        // Play draws straight into the window; a screenshot or the gallery reads frames back after they
        // were shown.
        renderOptions.offscreenFrames = !options.screenshotFile.empty() || gallery;
        auto backend = engine::WindowRenderer::Create(*window, std::move(renderOptions), std::move(topLayer));
        if (!backend)
            return 2;
        renderer = backend.get();
        if (moments)
            engine.SetRenderBackend(moments->Wrap(std::move(backend)));
        else
            engine.SetRenderBackend(std::move(backend));
    }

    const std::filesystem::path prefsPath =
        options.prefsPath.empty() ? engine::DefaultPrefsPath() : std::filesystem::path(options.prefsPath);
    // The demo's and the gallery's analytics events are thrown away with their store.
    const bool throwawayStore = (narrate || gallery) && options.prefsPath.empty();
    if (throwawayStore) {
        // Neither may save its wins or the gallery's German into the player's store: their first real
        // game opens at level 1 in their language, and a gallery always starts from a first game.
        std::printf("crowdlight: the %s plays on a throwaway store; your progress is left alone\n",
                    gallery ? "gallery" : "demo");
        engine.SetPrefs(std::make_unique<engine::MemoryPrefs>());
    } else {
        if (const auto problem = engine::PrefsFileProblem(prefsPath)) {
            engine::log::Error("Prefs: {}; give --prefs a store of this game or a new file", *problem);
            return 2;
        }
        engine.SetPrefs(engine::OpenPrefs(prefsPath));
    }
    engine.GetPrefs()->OnWritten().Subscribe(&trace,
                                             [&](const std::string& key, const engine::PrefValue& value) {
                                                 trace.Prefs(engine.FrameCount(), key, ToJson(value));
                                             });
    engine.GetPrefs()->OnDeleted().Subscribe(
        &trace, [&](const std::string& key) { trace.PrefsDeleted(engine.FrameCount(), key); });

    // Headless runs open no browser.
    engine.GetApplication().SetUrlOpener([](const std::string&) { return true; });

    // The game always starts in the start-up scene, which takes build index 0 before any other scene.
    content::StartupScene startup(engine);
    PublisherTrace publisherTrace(engine, trace);
    if (!content::ConfigurePublisherKit(
            contentDir,
            {options.remoteConfig, options.adsEnabled,
             throwawayStore ? std::filesystem::path() : publisherkit::MoxEventStore::PathBeside(prefsPath)}))
        return 2;
    if (!content::RegisterAll(engine, contentDir))
        return 2;
    // Headless runs stay on the silent backends, which keep what was asked of them.
    if (window)
        UseSoundDevices(engine, contentDir);
    game::Game game(engine, contentDir);
    game.SetLayoutBuilder([](engine::Scene& scene) {
        content::BuildCoreLayout(scene);
        content::BuildInspectorLayout(scene);
    });
    // The bot taps the real Start and Continue buttons; --autostart stands in where there are none.
    StageWatcher watcher(engine, trace, options.autostart, narrate);
    GameTrace gameTrace(engine, trace);
    game.OnComposed().Subscribe(&watcher, [&](engine::Container& container) {
        if (auto* stages = container.Resolve<game::IStagesService>())
            watcher.Attach(*stages, container.IsBound<game::ITutorialService>()
                                        ? container.Resolve<game::ITutorialService>()
                                        : nullptr);
        gameTrace.Attach(container);
        publisherTrace.Attach(container);
        if (bot)
            bot->Attach(container);
        if (moments)
            moments->Attach(container);
    });
    if (!game.Register() || !startup.Prepare(contentDir))
        return 2;
    // The flags the start-up scene resolves are the game scene's own record.
    startup.remoteConfig = game.AuthoredRecord<game::VornRemoteConfig>();
    engine.GetScenes().LoadScene(content::StartupScene::kName);

    const bool interactive =
        window && options.screenshotFile.empty() && !gallery && !options.frames && !options.untilStages;
    if (window)
        window->Follow(engine.GetApplication());
    if (window && !interactive)
        window->SetTargetFrameRate(0);
    // An --until run has no frame cap of its own: each stage gets options.stageFrameLimit, so any
    // number of stages can be asked for.
    // A gallery ends when its last moment is written, or gives up after this many frames of play.
    constexpr long long kGalleryFrames = 60LL * 60 * 8;
    const long long limit = options.frames                       ? *options.frames
                            : gallery                            ? kGalleryFrames
                            : options.untilStages || interactive ? std::numeric_limits<long long>::max()
                                                                 : 600;
    long long frame = 0;
    long long composedAt = -1;
    long long stageBegan = 0;
    int resultsSeen = 0;
    auto last = std::chrono::steady_clock::now();
    for (; frame < limit; ++frame) {
        if (window && !window->PumpEvents())
            break;
        float delta = options.fixedDelta;
        if (interactive) {
            // Real time in the window, with long stalls (a dragged window) cut short.
            const auto now = std::chrono::steady_clock::now();
            delta = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
            last = now;
        }
        engine.Frame(delta);
        if (composedAt < 0 && game.IsComposed())
            composedAt = engine.FrameCount();
        // The frame that composes the game draws nothing yet; the window appears with the first stage.
        if (window && !window->IsShown() && composedAt >= 0 && engine.FrameCount() > composedAt)
            window->Show();
        if (window && window->IsShown())
            window->Present();
        if (game.CompositionFailed())
            return 2;
        if (engine.GetApplication().QuitRequested() || (moments && (moments->IsDone() || moments->Failed())))
            break;
        if (options.untilStages) {
            if (watcher.Results() >= *options.untilStages) {
                ++frame;
                break;
            }
            const long long framesRun = frame + 1;
            if (watcher.Results() != resultsSeen) {
                resultsSeen = watcher.Results();
                stageBegan = framesRun;
            } else if (framesRun - stageBegan >= options.stageFrameLimit) {
                frame = framesRun;
                break;
            }
        }
    }
    if (renderer && !options.screenshotFile.empty() && !renderer->SaveScreenshot(options.screenshotFile))
        return 2;
    if (!trace.WriteError().empty()) {
        std::cerr << "crowdlight: " << trace.WriteError() << "\n";
        return 2;
    }
    if (moments && (moments->Failed() || !moments->IsDone())) {
        std::string missing;
        for (const std::string& name : moments->Missing())
            missing += " " + name;
        std::fprintf(stderr, "crowdlight: the gallery stopped after %lld frames without:%s\n", frame,
                     missing.c_str());
        return 1;
    }
    std::printf("crowdlight: ran %lld frames%s; %d stage(s) finished: %d won, %d lost\n", frame,
                window ? " in a window" : " headless", watcher.Results(), watcher.Won(), watcher.Lost());
    if (options.untilStages && watcher.Results() < *options.untilStages) {
        std::fprintf(stderr, "crowdlight: stopped after %lld frames with %d of %d stage results\n", frame,
                     watcher.Results(), *options.untilStages);
        return 1;
    }
    return 0;
}

}  // namespace app
