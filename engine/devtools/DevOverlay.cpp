/*
 * Runs Dear ImGui on top of the game's window and decides, event by event, whether ImGui or the
 * game gets the input. Create sets up the context and both backends, then installs an event filter
 * that leads to HandleEvent; the destructor undoes this in reverse. HandleEvent finds where a
 * press lands and remembers its owner in _imguiHasPress, which then decides the moves and the
 * release. Draw runs a frame of the panels and goes by the windows' state, while hit tests use the
 * windows left by the last frame run.
 */
#include "engine/devtools/DevOverlay.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <filesystem>
#include <system_error>

#include "engine/core/DevPanels.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/gl/FontAtlas.h"

namespace engine {

namespace {

constexpr float kFontSize = 17.0f;

// A press lands where the event says, not where ImGui last saw the pointer: a quick move-and-tap
// arrives in one batch of events.
bool IsPress(Uint32 type) {
    // The wheel is judged by position like a press, but HandleEvent does not let it change who
    // owns the current press.
    return type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEWHEEL || type == SDL_FINGERDOWN;
}

// These go to whoever took the press, wherever the pointer is by now.
bool IsPointerFollowUp(Uint32 type) {
    return type == SDL_MOUSEBUTTONUP || type == SDL_MOUSEMOTION || type == SDL_FINGERUP ||
           type == SDL_FINGERMOTION;
}

// Reads ImGui's internal window list through the current context, so the caller must have set that
// context first. Windows that are inactive, hidden or closed to mouse input let the press through.
bool OverImGuiWindow(ImVec2 at) {
    for (ImGuiWindow* window : GImGui->Windows)
        if (window->Active && !window->Hidden && !(window->Flags & ImGuiWindowFlags_NoMouseInputs) &&
            window->OuterRectClipped.Contains(at))
            return true;
    return false;
}

bool IsKeyboardEvent(const SDL_Event& event) {
    if (event.type == SDL_TEXTINPUT || event.type == SDL_TEXTEDITING)
        return true;
    // Both the press and the release of F1 are left out, so the game never gets one without the
    // other.
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP)
        return event.key.keysym.sym != SDLK_F1;
    return false;
}

/// Where a press lands, in ImGui's units (the window's).
ImVec2 PressPosition(const SDL_Event& event, SDL_Window* window) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            return ImVec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        case SDL_FINGERDOWN: {
            int width = 0;
            int height = 0;
            // SDL gives finger positions as fractions of the window: x 0.25 in a window 1280 wide
            // becomes 320.
            SDL_GetWindowSize(window, &width, &height);
            return ImVec2(event.tfinger.x * static_cast<float>(width),
                          event.tfinger.y * static_cast<float>(height));
        }
        default:
            // A wheel event's x and y are scroll amounts, so the last known pointer position
            // stands in.
            return ImGui::GetIO().MousePos;
    }
}

}  // namespace

DevOverlay::DevOverlay(SdlWindow& window, DevPanels& panels) : _window(window), _panels(panels) {}

std::unique_ptr<DevOverlay> DevOverlay::Create(SdlWindow& window, DevPanels& panels) {
    // Owned from the start, so the early return below runs the destructor, which shuts down just
    // the parts whose ready flags are set.
    std::unique_ptr<DevOverlay> overlay(new DevOverlay(window, panels));
    IMGUI_CHECKVERSION();
    ImGuiContext* context = ImGui::CreateContext();
    overlay->_context = context;
    ImGuiIO& io = ImGui::GetIO();
    // No layout file is written where the game happens to run.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // With an error code the check does not throw; without the file, ImGui falls back to its
    // built-in font.
    std::error_code ec;
    if (std::filesystem::is_regular_file(FontAtlas::kDefaultFontPath, ec))
        io.Fonts->AddFontFromFileTTF(FontAtlas::kDefaultFontPath, kFontSize);
    ImGui::StyleColorsDark();
    ImGui::GetStyle().ScrollbarSize = 22.0f;

    overlay->_platformReady = ImGui_ImplSDL2_InitForOpenGL(window.NativeWindow(), window.NativeContext());
    // The renderer is tried only once the platform backend is up, so _rendererReady implies
    // _platformReady.
    overlay->_rendererReady =
        overlay->_platformReady &&
        ImGui_ImplOpenGL3_Init(window.IsEmbeddedGl() ? "#version 300 es" : "#version 330 core");
    if (!overlay->_rendererReady) {
        log::Warning(
            "[DEVTOOLS] Dear ImGui cannot draw on this window's OpenGL context; the record editor is "
            "not shown.");
        return nullptr;
    }
    // The filter holds a plain pointer. It stays valid when the unique_ptr is moved, since the
    // object itself stays put, and the destructor removes the filter.
    DevOverlay* self = overlay.get();
    window.SetEventFilter([self](const SDL_Event& event) { return self->HandleEvent(event); });
    return overlay;
}

DevOverlay::~DevOverlay() {
    if (_context == nullptr)
        return;
    // The filter goes first, so no event can reach a context that is being torn down. The backends
    // follow while the context they keep their data in still exists.
    _window.SetEventFilter({});
    ImGui::SetCurrentContext(static_cast<ImGuiContext*>(_context));
    if (_rendererReady)
        ImGui_ImplOpenGL3_Shutdown();
    if (_platformReady)
        ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(static_cast<ImGuiContext*>(_context));
}

bool DevOverlay::HandleEvent(const SDL_Event& event) {
    ImGui::SetCurrentContext(static_cast<ImGuiContext*>(_context));
    ImGui_ImplSDL2_ProcessEvent(&event);
    const bool pressOverImGui =
        IsPress(event.type) && OverImGuiWindow(PressPosition(event, _window.NativeWindow()));
    // Decided before _imguiHasPress changes: a release must still see who took its press, and
    // clearing the flag first would send every release to the game.
    const bool kept =
        KeepsFromGame(event, pressOverImGui, _imguiHasPress, ImGui::GetIO().WantCaptureKeyboard);
    // A press and its release go to one side, so neither sees half a tap.
    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN)
        _imguiHasPress = pressOverImGui;
    else if (event.type == SDL_MOUSEBUTTONUP || event.type == SDL_FINGERUP)
        _imguiHasPress = false;
    return kept;
}

// Works from its arguments alone. A move with no press held goes to the game even above a panel,
// because imguiHasPress is false then.
bool DevOverlay::KeepsFromGame(const SDL_Event& event, bool pressOverImGui, bool imguiHasPress,
                               bool wantsKeyboard) {
    if (IsPress(event.type))
        return pressOverImGui;
    if (IsPointerFollowUp(event.type))
        return imguiHasPress;
    return wantsKeyboard && IsKeyboardEvent(event);
}

void DevOverlay::Draw() {
    // One more frame after the last panel hides clears ImGui's windows, so taps where they stood
    // reach the game again.
    const bool shown = _panels.AnyShown();
    if (!shown && !_shownLastFrame)
        return;
    _shownLastFrame = shown;
    ImGui::SetCurrentContext(static_cast<ImGuiContext*>(_context));
    // The backends supply the display size and input that ImGui::NewFrame reads, so they go first;
    // the draw data is complete only after Render.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    _panels.DrawAll();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
