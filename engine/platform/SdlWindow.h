#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/gl/GlSurface.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Application;
class InputSource;
class SdlInputQueue;

/// The game's desktop window with its OpenGL context (3.3 core, or GLES 3.0 where only that exists).
/// Works without a display under SDL's offscreen video driver. One frame of the app:
/// PumpEvents(), Engine::Frame(dt), Present().
class SdlWindow final : public GlSurface {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    /// Null, with an error line saying why, when there is no video driver or no GL context.
    static std::unique_ptr<SdlWindow> Create(int width = kDefaultWidth, int height = kDefaultHeight,
                                             const std::string& title = "Crowdlight");
    /// Whether this process has made a GL context: the driver loaded for it is unloaded with the last
    /// window and leaves allocations behind whose code is gone.
    static bool AnyContextMade();
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// The window is made hidden, so the player never sees a frame the game has not drawn yet; the
    /// caller shows it once the first real frame is ready.
    void Show();
    bool IsShown() const { return _shown; }

    /// Reads the window system's events into the input queue; false once the player closed the window.
    bool PumpEvents();
    /// Shows the frame just drawn, then waits out the rest of the frame-rate target: vsync paces frames
    /// to the display, which may refresh faster than the game wants to run.
    void Present();

    bool IsCloseRequested() const { return _closeRequested; }
    void RequestClose() { _closeRequested = true; }

    int PixelWidth() const override { return _pixelWidth; }
    int PixelHeight() const override { return _pixelHeight; }
    /// A GLES context (shaders take the "300 es" version line).
    bool IsEmbeddedGl() const { return _embeddedGl; }
    bool HasVsync() const { return _vsync; }

    /// The application the window serves: each frame it paces to the application's frame-rate target
    /// (above 0; otherwise kDefaultFrameRate) and follows its multi-touch switch.
    void Follow(const Application& application) { _application = &application; }
    /// Overrides the application's target, for runs that are not watched: 0 or less for as fast as
    /// possible.
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    /// The frames per second Present paces to now.
    int TargetFrameRate() const;
    static constexpr int kDefaultFrameRate = 60;

    /// The pointer, keys, text and size of this window, for Engine::SetInputSource.
    std::unique_ptr<InputSource> CreateInputSource();

    /// Makes this window's GL context current (after another one was used).
    void MakeCurrent();

    /// Sees every window event before the game does; returning true keeps it from the game (the
    /// developer overlay's own clicks and typing). Closing and resizing always reach the window.
    using EventFilter = std::function<bool(const SDL_Event&)>;
    void SetEventFilter(EventFilter filter) { _eventFilter = std::move(filter); }

    /// For the developer overlay, which draws on this window with its own SDL and GL glue.
    SDL_Window* NativeWindow() const { return _window; }
    void* NativeContext() const { return _context; }

private:
    SdlWindow() = default;
    void RefreshSize();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _shown = false;
    std::shared_ptr<SdlInputQueue> _queue;
    EventFilter _eventFilter;
    int _pixelWidth = 0;
    int _pixelHeight = 0;
    int _windowWidth = 0;
    int _windowHeight = 0;
    bool _embeddedGl = false;
    bool _vsync = false;
    bool _closeRequested = false;
    const Application* _application = nullptr;
    std::optional<int> _targetFrameRate;
    std::uint64_t _lastPresent = 0;
};

}  // namespace engine
