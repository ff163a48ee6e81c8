#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameMode.h"
#include "app/Options.h"
#include "app/TraceWriter.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#if CROWDLIGHT_DEVTOOLS
#include "engine/devtools/DevOverlay.h"
#endif

namespace content {
class StartupScene;
}
namespace engine {
class GlRenderBackend;
}
namespace game {
class Game;
}

namespace app {

class Bot;
class Gallery;
class GameTrace;
class PublisherTrace;
class StageWatcher;

/// One run of the game, from the engine and the store to the last frame. It lives on the heap and
/// runs one frame per Step(), so a loop of its own and a host that calls back once a frame (a
/// browser page's animation frame) drive it alike.
class GameSession {
public:
    GameSession(Options options, std::unique_ptr<GameMode> mode);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// Builds the engine's backends, the store, the content and the game, and loads the start-up scene.
    /// False, with the error said, on bad input; the run's exit code is then 2.
    bool Open();
    /// Runs one frame; false once the run is over (its frame limit, the stages asked for, the player
    /// quit, the gallery done, or a failure).
    bool Step();
    /// Writes the screenshot and the summary line, and returns the process exit code: 0 done, 1 the run
    /// did not reach what --until asked, 2 bad input.
    int Finish();

    engine::Engine& GetEngine() { return _engine; }
    /// The window has shown its first frame of the game (never, headless).
    bool IsShown() const { return _window && _window->IsShown(); }
    /// Neither a fixed number of frames nor a bot run to an end: a player at the screen, in real time.
    bool IsInteractive() const { return _interactive; }

private:
    bool OpenInput();
    bool OpenRenderer();
    bool OpenPrefs();
    bool OpenGame();
    void PrepareLoop();
    bool Over();

    Options _options;
    std::unique_ptr<GameMode> _mode;
    engine::SdlWindow* _window = nullptr;
#if CROWDLIGHT_DEVTOOLS
    // Between the window and the engine: it outlives the renderer that draws it, and goes before the
    // window, whose GL context its clean-up needs.
    std::unique_ptr<engine::DevOverlay> _devOverlay;
#endif
    engine::Engine _engine;
    std::unique_ptr<Gallery> _moments;
    TraceWriter _trace;
    std::unique_ptr<engine::LogCapture> _logs;
    Bot* _bot = nullptr;
    engine::GlRenderBackend* _renderer = nullptr;
    std::filesystem::path _prefsPath;
    bool _throwawayStore = false;
    std::string _contentDir;
    std::unique_ptr<content::StartupScene> _startup;
    std::unique_ptr<PublisherTrace> _publisherTrace;
    std::unique_ptr<game::Game> _game;
    std::unique_ptr<StageWatcher> _watcher;
    std::unique_ptr<GameTrace> _gameTrace;

    bool _interactive = false;
    long long _limit = 0;
    long long _frame = 0;
    long long _composedAt = -1;
    long long _stageBegan = 0;
    int _resultsSeen = 0;
    std::chrono::steady_clock::time_point _last;
    bool _over = false;
    int _exitCode = 0;
};

}  // namespace app
