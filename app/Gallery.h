#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Container;
class Engine;
class GlRenderBackend;
class RenderBackend;
struct RenderedImage;
}  // namespace engine

namespace app {

/// The golden moments a reviewer opens after a run, one PNG each, named for the moment: the menu,
/// mid-run, a gate passed, the warning, the red light, members shot, the clash, a win, the crowd wiped
/// out and the loss it brings, the shop, a feature announced and the settings in German. The bot plays;
/// each moment is a step that waits for its event and a few frames more, and only the frames written
/// are drawn, so a gallery costs little more than a headless run. Beside the pictures, `gallery.json`
/// says where things stood on screen in each (see GalleryMeasure).
class Gallery {
public:
    static constexpr const char* kMoments[] = {"menu", "run",     "gate",       "warning", "red",
                                               "shot", "clash",   "win",        "wiped",   "loss",
                                               "shop", "feature", "settings-de"};

    /// Writes `<folder>/<moment>.png`; an empty folder writes nothing (the listener still hears).
    Gallery(engine::Engine& engine, std::string folder);
    ~Gallery();

    /// Takes the window's renderer and gives back the one the engine should draw with: it draws only
    /// the frames the gallery writes.
    std::unique_ptr<engine::RenderBackend> Wrap(std::unique_ptr<engine::GlRenderBackend> renderer);
    void Attach(engine::Container& container);

    /// Called with each moment's frame as it is drawn, while the game stands at that moment.
    using Listener = std::function<void(const std::string& moment, const engine::RenderedImage& frame)>;
    void SetListener(Listener listener) { _listener = std::move(listener); }

    /// Told to hold the player (true) while a moment is set up that a tap would spoil (the settings
    /// the bot would close), and to let go (false) once it is written.
    void SetPlayerHold(std::function<void(bool)> hold) { _hold = std::move(hold); }

    bool IsDone() const;
    /// False, with a line naming the moment, when a picture could not be written.
    bool Failed() const { return _failed; }
    /// The moments not written (when the run stopped before they came).
    std::vector<std::string> Missing() const;

private:
    void FrameEnd();
    void Due(const std::string& moment, int frames);
    void OpenMenuWindow(const std::string& moment);

    engine::Engine& _engine;
    std::function<void(bool)> _hold;
    std::string _folder;
    struct State;
    std::unique_ptr<State> _state;
    Listener _listener;
    bool _failed = false;
};

}  // namespace app
