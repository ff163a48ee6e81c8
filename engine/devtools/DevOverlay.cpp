#include "engine/devtools/DevOverlay.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <filesystem>
#include <system_error>

#include "engine/core/DevPanels.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/gl/FontAtlas.h"

namespace engine {

namespace {

constexpr float kFontSize = 17.0f;

bool IsPointerEvent(Uint32 type) {
    switch (type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return true;
        default:
            return false;
    }
}

bool IsKeyboardEvent(const SDL_Event& event) {
    if (event.type == SDL_TEXTINPUT || event.type == SDL_TEXTEDITING)
        return true;
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP)
        return event.key.keysym.sym != SDLK_F1;
    return false;
}

}  // namespace

DevOverlay::DevOverlay(SdlWindow& window, DevPanels& panels) : _window(window), _panels(panels) {}

std::unique_ptr<DevOverlay> DevOverlay::Create(SdlWindow& window, DevPanels& panels) {
    std::unique_ptr<DevOverlay> overlay(new DevOverlay(window, panels));
    IMGUI_CHECKVERSION();
    ImGuiContext* context = ImGui::CreateContext();
    overlay->_context = context;
    ImGuiIO& io = ImGui::GetIO();
    // No layout file is written where the game happens to run.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    std::error_code ec;
    if (std::filesystem::is_regular_file(FontAtlas::kDefaultFontPath, ec))
        io.Fonts->AddFontFromFileTTF(FontAtlas::kDefaultFontPath, kFontSize);
    ImGui::StyleColorsDark();
    ImGui::GetStyle().ScrollbarSize = 22.0f;

    overlay->_platformReady = ImGui_ImplSDL2_InitForOpenGL(window.NativeWindow(), window.NativeContext());
    overlay->_rendererReady =
        overlay->_platformReady &&
        ImGui_ImplOpenGL3_Init(window.IsEmbeddedGl() ? "#version 300 es" : "#version 330 core");
    if (!overlay->_rendererReady) {
        log::Warning(
            "[DEVTOOLS] Dear ImGui cannot draw on this window's OpenGL context; the record editor is "
            "not shown.");
        return nullptr;
    }
    DevOverlay* self = overlay.get();
    window.SetEventFilter([self](const SDL_Event& event) { return self->HandleEvent(event); });
    return overlay;
}

DevOverlay::~DevOverlay() {
    if (_context == nullptr)
        return;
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
    const ImGuiIO& io = ImGui::GetIO();
    return KeepsFromGame(event, io.WantCaptureMouse, io.WantCaptureKeyboard);
}

bool DevOverlay::KeepsFromGame(const SDL_Event& event, bool wantsPointer, bool wantsKeyboard) {
    return (wantsPointer && IsPointerEvent(event.type)) || (wantsKeyboard && IsKeyboardEvent(event));
}

void DevOverlay::Draw() {
    ImGui::SetCurrentContext(static_cast<ImGuiContext*>(_context));
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    _panels.DrawAll();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
