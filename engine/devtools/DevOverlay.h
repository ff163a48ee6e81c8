#pragma once

#include <memory>

union SDL_Event;

namespace engine {

class DevPanels;
class SdlWindow;

/// Dear ImGui over the game's window: the ImGui context, the window's events handed to it, and one
/// ImGui frame of the developer panels drawn on top of the game's frame. Only the window build makes
/// one; headless runs never create an ImGui context.
class DevOverlay {
public:
    /// With the window's GL context current; from then on it sees the window's events first. Null, with
    /// a warning, when ImGui cannot draw on it; the game runs on without the overlay. Window and panels
    /// must outlive it.
    static std::unique_ptr<DevOverlay> Create(SdlWindow& window, DevPanels& panels);
    ~DevOverlay();
    DevOverlay(const DevOverlay&) = delete;
    DevOverlay& operator=(const DevOverlay&) = delete;

    /// Hands one window event to ImGui. True when ImGui keeps it for itself (the pointer over one of
    /// its windows, typing into one of its boxes), so the game must not see it. F1 always reaches the
    /// game, which opens and closes the editor with it.
    bool HandleEvent(const SDL_Event& event);

    /// One ImGui frame of every panel, into the framebuffer bound now. While no panel shows, ImGui
    /// is not run: its shader, font texture and buffers are made when a panel first shows.
    void Draw();

    /// Whether `event` is ImGui's alone: a press that lands on one of its windows, the moves and the
    /// release of a press ImGui took, typing while one of its boxes is focused. F1 never is.
    static bool KeepsFromGame(const SDL_Event& event, bool pressOverImGui, bool imguiHasPress,
                              bool wantsKeyboard);

private:
    DevOverlay(SdlWindow& window, DevPanels& panels);

    SdlWindow& _window;
    DevPanels& _panels;
    void* _context = nullptr;
    bool _platformReady = false;
    bool _rendererReady = false;
    // The pointer's current press went to ImGui rather than to the game.
    bool _imguiHasPress = false;
    bool _shownLastFrame = false;
};

}  // namespace engine
