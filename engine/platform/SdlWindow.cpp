/*
 * Owns the SDL window and its OpenGL context, and turns SDL's events into entries for the game's
 * input. Create tries the context requests in turn and returns a hidden window, which Show
 * reveals. Each frame, PumpEvents drains SDL into the shared SdlInputQueue and reports whether to
 * keep running, and Present swaps the buffers and waits out the rest of the frame. The queue
 * converts pointer positions with the sizes RefreshSize reads, so a resize updates both.
 */
#include "engine/platform/SdlWindow.h"

#include <atomic>

#include <SDL.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlInputQueue.h"
#include "engine/platform/SdlInputSource.h"

namespace engine {

namespace {

struct ContextRequest {
    int profile;
    int major;
    int minor;
    bool embedded;
};
// Desktop first; the shaders are written so the embedded profile runs them too.
constexpr ContextRequest kRequests[] = {
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false},
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true},
};

// Set once a context was made, and never cleared: what the driver left behind stays for the exit.
std::atomic<bool> gContextMade{false};

}  // namespace

bool SdlWindow::AnyContextMade() {
    return gContextMade.load();
}

// Returns null after logging when there is no video driver or no context. If either side is not
// positive both are replaced, so 0x720 gives the default width and the default height. On success
// the new context is current on the calling thread.
std::unique_ptr<SdlWindow> SdlWindow::Create(int width, int height, const std::string& title) {
    if (width <= 0 || height <= 0) {
        log::Error("[PLATFORM] Window size {}x{} is not positive; using {}x{}.", width, height, kDefaultWidth,
                   kDefaultHeight);
        width = kDefaultWidth;
        height = kDefaultHeight;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::Error("[PLATFORM] No video driver: {} (SDL_VIDEODRIVER=offscreen renders without a display).",
                   SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    std::string failures;
    for (const ContextRequest& request : kRequests) {
        // SDL reads these attributes when it creates the window as well as the context, so they
        // come first and each request gets a fresh window. The reset keeps one request's settings
        // from carrying over into the next.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, request.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, request.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, request.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window->_window = SDL_CreateWindow(
            title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
        if (window->_window) {
            window->_context = SDL_GL_CreateContext(window->_window);
            if (window->_context) {
                gContextMade = true;
                window->_embeddedGl = request.embedded;
                break;
            }
            SDL_DestroyWindow(window->_window);
            window->_window = nullptr;
        }
        failures += std::string(failures.empty() ? "" : "; ") + SDL_GetError();
    }
    if (!window->_context) {
        log::Error("[PLATFORM] No OpenGL 3.3 or GLES 3.0 context could be made: {}.", failures);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Adaptive vsync first: a late frame tears instead of halving the rate.
    window->_vsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    // The sizes must be read before the queue is made, as its constructor stores them and queues
    // the first screen size.
    window->RefreshSize();
    window->_queue = std::make_shared<SdlInputQueue>(
        Vec2(static_cast<float>(window->_pixelWidth), static_cast<float>(window->_pixelHeight)),
        Vec2(static_cast<float>(window->_windowWidth), static_cast<float>(window->_windowHeight)));
    SDL_StartTextInput();
    window->_lastPresent = SDL_GetPerformanceCounter();
    return window;
}

SdlWindow::~SdlWindow() {
    if (_context)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window)
        SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Window units and pixels differ on high-density displays: an 800x600 window may have a 1600x1200
// drawable.
void SdlWindow::RefreshSize() {
    SDL_GetWindowSize(_window, &_windowWidth, &_windowHeight);
    SDL_GL_GetDrawableSize(_window, &_pixelWidth, &_pixelHeight);
}

void SdlWindow::MakeCurrent() {
    SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_context));
}

std::unique_ptr<InputSource> SdlWindow::CreateInputSource() {
    return std::make_unique<SdlInputSource>(_queue);
}

void SdlWindow::Show() {
    if (_window && !_shown)
        SDL_ShowWindow(_window);
    _shown = true;
}

// A rate set on the window wins even at zero or below, which Present takes as no limit; the
// application's rate counts only when positive.
int SdlWindow::TargetFrameRate() const {
    if (_targetFrameRate)
        return *_targetFrameRate;
    if (_application != nullptr && _application->TargetFrameRate() > 0)
        return _application->TargetFrameRate();
    return kDefaultFrameRate;
}

bool SdlWindow::PumpEvents() {
    // Read anew on every pump, so a change made by the application applies before this batch of
    // events.
    if (_application != nullptr)
        _queue->SetMultiTouch(_application->MultiTouchEnabled());
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The filter sees every event but cannot swallow quit or window events, so closing,
        // resizing and focus loss still reach the switch.
        if (_eventFilter && _eventFilter(event) && event.type != SDL_QUIT && event.type != SDL_WINDOWEVENT)
            continue;
        switch (event.type) {
            case SDL_QUIT:
                _closeRequested = true;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // SDL sends this for resizes by the user and by the program alike. RefreshSize
                    // runs first because it fills the fields passed to Resized.
                    RefreshSize();
                    _queue->Resized(
                        Vec2(static_cast<float>(_pixelWidth), static_cast<float>(_pixelHeight)),
                        Vec2(static_cast<float>(_windowWidth), static_cast<float>(_windowHeight)));
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    _queue->FocusLost();
                } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                    _closeRequested = true;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches arrive on their own as finger events; SDL's mouse copies of them are dropped.
                if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                    _queue->MouseButton(
                        event.type == SDL_MOUSEBUTTONDOWN,
                        Vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID)
                    _queue->MouseMotion(
                        Vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
                break;
            case SDL_FINGERDOWN:
                _queue->FingerDown(static_cast<long long>(event.tfinger.fingerId),
                                   Vec2(event.tfinger.x, event.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                _queue->FingerMotion(static_cast<long long>(event.tfinger.fingerId),
                                     Vec2(event.tfinger.x, event.tfinger.y));
                break;
            case SDL_FINGERUP:
                _queue->FingerUp(static_cast<long long>(event.tfinger.fingerId));
                break;
            case SDL_KEYDOWN:
                // A key held down is queued once; SDL's repeats are dropped here, while repeated
                // characters can still come through SDL_TEXTINPUT.
                if (!event.key.repeat)
                    if (auto key = SdlInputQueue::KeyFromSdl(event.key.keysym.sym))
                        _queue->KeyPressed(*key);
                break;
            case SDL_TEXTINPUT:
                _queue->Text(event.text.text);
                break;
            default:
                break;
        }
    }
    return !_closeRequested;
}

void SdlWindow::Present() {
    SDL_GL_SwapWindow(_window);
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    // Elapsed time is read after the swap, so waiting for vsync counts toward the frame. At 60
    // frames and 10,000,000 ticks per second a frame is 166,666 ticks; with 100,000 elapsed,
    // 66,666 remain and the delay is 6 ms, rounded down. Multiplying by 1000 before dividing keeps
    // the milliseconds.
    if (const int target = TargetFrameRate(); target > 0) {
        const std::uint64_t frameTicks = frequency / static_cast<std::uint64_t>(target);
        const std::uint64_t elapsed = SDL_GetPerformanceCounter() - _lastPresent;
        if (elapsed < frameTicks)
            SDL_Delay(static_cast<Uint32>((frameTicks - elapsed) * 1000 / frequency));
    }
    // Taken after the delay, so each frame is timed from the end of the last wait and a late frame
    // is not made up by shortening the next.
    _lastPresent = SDL_GetPerformanceCounter();
}

}  // namespace engine
