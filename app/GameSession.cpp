#include "app/GameSession.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iostream>
#include <limits>
#include <variant>

#include "app/Bot.h"
#include "app/Gallery.h"
#include "app/GameTrace.h"
#include "app/PublisherTrace.h"
#include "app/SoundDevices.h"
#include "app/StageWatcher.h"
#include "content/Content.h"
#include "content/looks/LookAssets.h"
#include "content/publisherkit/PublisherKit.h"
#include "content/scenes/CoreLayout.h"
#include "content/scenes/InspectorLayout.h"
#include "content/scenes/StartupScene.h"
#include "engine/core/OutputFile.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/nav/NavWorld.h"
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
#include "publisherkit/MoxEventStore.h"

namespace app {

namespace {

nlohmann::json ToJson(const engine::PrefValue& v) {
    if (const int* i = std::get_if<int>(&v))
        return *i;
    return std::get<std::string>(v);
}

}  // namespace

GameSession::GameSession(Options options, std::unique_ptr<GameMode> mode)
    : _options(std::move(options)),
      _mode(std::move(mode)),
      _window(_mode->window.get()),
      _engine(_options.seed) {}

GameSession::~GameSession() = default;

bool GameSession::Open() {
    _exitCode = 2;
    if (_mode->gallery)
        _moments = std::make_unique<Gallery>(_engine, _options.galleryDir);
    std::string error;
    if (!_options.traceFile.empty() && !_trace.Open(_options.traceFile, error)) {
        std::cerr << "crowdlight: " << error << "\n";
        return false;
    }
    if (!_options.screenshotFile.empty() && !engine::IsWritableOutput(_options.screenshotFile, error)) {
        std::cerr << "crowdlight: cannot write the screenshot \"" << _options.screenshotFile
                  << "\": " << error << "\n";
        return false;
    }
    _contentDir = _options.contentDir.empty() ? content::DefaultContentDir() : _options.contentDir;
    _logs = std::make_unique<engine::LogCapture>();
    _logs->SetListener([this](const engine::LogLine& line) {
        if (_trace.IsOpen())
            _trace.Log(_engine.FrameCount(), engine::ToString(line.level), line.text);
    });
    if (!OpenInput() || !OpenRenderer() || !OpenPrefs())
        return false;
    if (!OpenGame())
        return false;
    PrepareLoop();
    _exitCode = 0;
    return true;
}

bool GameSession::OpenInput() {
    if (_options.bot) {
        auto source = std::make_unique<Bot>(_engine, _options.botLift.value_or(_options.botReaction),
                                            _options.botNeverLifts, _options.botMistakes, _options.seed);
        _bot = source.get();
        _bot->SetShopping(_options.botShops);
        if (_moments)
            _moments->SetPlayerHold([bot = _bot](bool held) { bot->Hold(held); });
        _engine.SetInputSource(std::move(source));
    } else if (!_options.inputFile.empty()) {
        auto source = engine::ScriptedInputSource::FromFile(_options.inputFile);
        if (!source)
            return false;  // the source has said what is wrong with the file
        _engine.SetInputSource(std::move(source));
    } else if (_window) {
        _engine.SetInputSource(_window->CreateInputSource());
    }
    return true;
}

bool GameSession::OpenRenderer() {
    if (!_window)
        return true;
    std::function<void()> topLayer;
#if CROWDLIGHT_DEVTOOLS
    _window->MakeCurrent();
    _devOverlay = engine::DevOverlay::Create(*_window, _engine.GetDevPanels());
    if (_devOverlay)
        topLayer = [this] { _devOverlay->Draw(); };
#endif
    // Pictures and every other asset come from the chosen content folder, never the built-in one.
    engine::GlRenderOptions renderOptions =
        content::LookAssets::RenderOptions(_engine.GetAssets(), _contentDir);
    // Play draws straight into the window; a screenshot or the gallery reads frames back after they
    // were shown.
    renderOptions.offscreenFrames = !_options.screenshotFile.empty() || _mode->gallery;
    auto backend = engine::WindowRenderer::Create(*_window, std::move(renderOptions), std::move(topLayer));
    if (!backend)
        return false;
    _renderer = backend.get();
    if (_moments)
        _engine.SetRenderBackend(_moments->Wrap(std::move(backend)));
    else
        _engine.SetRenderBackend(std::move(backend));
    return true;
}

bool GameSession::OpenPrefs() {
    _prefsPath =
        _options.prefsPath.empty() ? engine::DefaultPrefsPath() : std::filesystem::path(_options.prefsPath);
    // The demo's and the gallery's analytics events are thrown away with their store.
    _throwawayStore = (_mode->narrate || _mode->gallery) && _options.prefsPath.empty();
    if (_throwawayStore) {
        // Neither may save its wins or the gallery's German into the player's store: their first real
        // game opens at level 1 in their language, and a gallery always starts from a first game.
        std::printf("crowdlight: the %s plays on a throwaway store; your progress is left alone\n",
                    _mode->gallery ? "gallery" : "demo");
        _engine.SetPrefs(std::make_unique<engine::MemoryPrefs>());
    } else {
        if (const auto problem = engine::PrefsFileProblem(_prefsPath)) {
            engine::log::Error("Prefs: {}; give --prefs a store of this game or a new file", *problem);
            return false;
        }
        _engine.SetPrefs(engine::OpenPrefs(_prefsPath));
    }
    if (!_options.navMeshFolder.empty())
        _engine.GetNav().KeepMeshesIn(_options.navMeshFolder);
    _engine.GetPrefs()->OnWritten().Subscribe(&_trace,
                                              [this](const std::string& key, const engine::PrefValue& value) {
                                                  _trace.Prefs(_engine.FrameCount(), key, ToJson(value));
                                              });
    _engine.GetPrefs()->OnDeleted().Subscribe(
        &_trace, [this](const std::string& key) { _trace.PrefsDeleted(_engine.FrameCount(), key); });

    return true;
}

bool GameSession::OpenGame() {
    // The game always starts in the start-up scene, which takes build index 0 before any other scene.
    _startup = std::make_unique<content::StartupScene>(_engine);
    _publisherTrace = std::make_unique<PublisherTrace>(_engine, _trace);
    if (!content::ConfigurePublisherKit(
            _contentDir, {_options.remoteConfig, _options.adsEnabled,
                          _throwawayStore ? std::filesystem::path()
                                          : publisherkit::MoxEventStore::PathBeside(_prefsPath)}))
        return false;
    if (!content::RegisterAll(_engine, _contentDir))
        return false;
    // Headless runs stay on the silent backends, which keep what was asked of them.
    if (_window)
        UseSoundDevices(_engine, _contentDir);
    _game = std::make_unique<game::Game>(_engine, _contentDir);
    _game->SetLayoutBuilder([](engine::Scene& scene) {
        content::BuildCoreLayout(scene);
        content::BuildInspectorLayout(scene);
    });
    // The bot taps the real Start and Continue buttons; --autostart stands in where there are none.
    _watcher = std::make_unique<StageWatcher>(_engine, _trace, _options.autostart, _mode->narrate);
    _gameTrace = std::make_unique<GameTrace>(_engine, _trace);
    _game->OnComposed().Subscribe(_watcher.get(), [this](engine::Container& container) {
        if (auto* stages = container.Resolve<game::IStagesService>())
            _watcher->Attach(*stages, container.IsBound<game::ITutorialService>()
                                          ? container.Resolve<game::ITutorialService>()
                                          : nullptr);
        _gameTrace->Attach(container);
        _publisherTrace->Attach(container);
        if (_bot)
            _bot->Attach(container);
        if (_moments)
            _moments->Attach(container);
    });
    if (!_game->Register() || !_startup->Prepare(_contentDir))
        return false;
    // The flags the start-up scene resolves are the game scene's own record.
    _startup->remoteConfig = _game->AuthoredRecord<game::VornRemoteConfig>();
    _engine.GetScenes().LoadScene(content::StartupScene::kName);
    return true;
}

void GameSession::PrepareLoop() {
    _interactive = _window && _options.screenshotFile.empty() && !_mode->gallery && !_options.frames &&
                   !_options.untilStages;
    // Only a person at the window gets a browser: a headless, scripted, bot or picture run taps the
    // privacy and terms buttons without opening anything.
    if (!_interactive || _options.bot || !_options.inputFile.empty())
        _engine.GetApplication().SetUrlOpener([](const std::string&) { return true; });
    if (_window)
        _window->Follow(_engine.GetApplication());
    if (_window && !_interactive)
        _window->SetTargetFrameRate(0);
    // An --until run has no frame cap of its own: each stage gets options.stageFrameLimit, so any
    // number of stages can be asked for.
    // A gallery ends when its last moment is written, or gives up after this many frames of play.
    constexpr long long kGalleryFrames = 60LL * 60 * 8;
    _limit = _options.frames                        ? *_options.frames
             : _mode->gallery                       ? kGalleryFrames
             : _options.untilStages || _interactive ? std::numeric_limits<long long>::max()
                                                    : 600;
    _last = std::chrono::steady_clock::now();
}

bool GameSession::Over() {
    _over = true;
    return false;
}

bool GameSession::Step() {
    if (_over || _frame >= _limit)
        return Over();
    if (_window && !_window->PumpEvents())
        return Over();
    float delta = _options.fixedDelta;
    if (_interactive) {
        // Real time in the window, with long stalls (a dragged window) cut short.
        const auto now = std::chrono::steady_clock::now();
        delta = std::min(std::chrono::duration<float>(now - _last).count(), 0.1f);
        _last = now;
    }
    _engine.Frame(delta);
    if (_composedAt < 0 && _game->IsComposed())
        _composedAt = _engine.FrameCount();
    // The frame that composes the game draws nothing yet; the window appears with the first stage.
    if (_window && !_window->IsShown() && _composedAt >= 0 && _engine.FrameCount() > _composedAt)
        _window->Show();
    if (_window && _window->IsShown())
        _window->Present();
    if (_game->CompositionFailed()) {
        _exitCode = 2;
        return Over();
    }
    if (_engine.GetApplication().QuitRequested() || (_moments && (_moments->IsDone() || _moments->Failed())))
        return Over();
    const long long framesRun = _frame + 1;
    if (_options.untilStages) {
        if (_watcher->Results() >= *_options.untilStages) {
            _frame = framesRun;
            return Over();
        }
        if (_watcher->Results() != _resultsSeen) {
            _resultsSeen = _watcher->Results();
            _stageBegan = framesRun;
        } else if (framesRun - _stageBegan >= _options.stageFrameLimit) {
            _frame = framesRun;
            return Over();
        }
    }
    _frame = framesRun;
    return true;
}

int GameSession::Finish() {
    if (_exitCode != 0)
        return _exitCode;
    if (_renderer && !_options.screenshotFile.empty() && !_renderer->SaveScreenshot(_options.screenshotFile))
        return 2;
    if (!_trace.WriteError().empty()) {
        std::cerr << "crowdlight: " << _trace.WriteError() << "\n";
        return 2;
    }
    if (_moments && (_moments->Failed() || !_moments->IsDone())) {
        std::string missing;
        for (const std::string& name : _moments->Missing())
            missing += " " + name;
        std::fprintf(stderr, "crowdlight: the gallery stopped after %lld frames without:%s\n", _frame,
                     missing.c_str());
        return 1;
    }
    std::printf("crowdlight: ran %lld frames%s; %d stage(s) finished: %d won, %d lost\n", _frame,
                _window ? " in a window" : " headless", _watcher->Results(), _watcher->Won(),
                _watcher->Lost());
    if (_options.untilStages && _watcher->Results() < *_options.untilStages) {
        std::fprintf(stderr, "crowdlight: stopped after %lld frames with %d of %d stage results\n", _frame,
                     _watcher->Results(), *_options.untilStages);
        return 1;
    }
    return 0;
}

}  // namespace app
