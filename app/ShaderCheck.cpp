#include "app/ShaderCheck.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "content/looks/LookAssets.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/gl/MeshShader.h"

namespace app {

namespace {

/// A hidden window for its GL context, quietly: a machine without a display is no content problem.
std::unique_ptr<engine::SdlWindow> HiddenContext() {
    engine::LogCapture unheard;
    engine::log::SetConsoleEnabled(false);
    std::unique_ptr<engine::SdlWindow> window;
    if (std::getenv("SDL_VIDEODRIVER") == nullptr) {
        // Nothing is shown, so the offscreen driver (EGL, no window system) comes first: probing for a
        // display where none runs only prints the window system's own complaints.
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window = engine::SdlWindow::Create(16, 16, "check-content");
        ::unsetenv("SDL_VIDEODRIVER");
    }
    if (!window)
        window = engine::SdlWindow::Create(16, 16, "check-content");
    engine::log::SetConsoleEnabled(true);
    return window;
}

}  // namespace

int CheckShaders(const std::string& contentDir) {
    const auto shaders = content::LookAssets::ReadShaders(contentDir);
    if (shaders.empty())
        return 0;
    const auto window = HiddenContext();
    if (!window) {
        std::printf("check-content: no OpenGL context can be made here; shaders were checked as text only\n");
        return 0;
    }
    int problems = 0;
    for (const auto& shader : shaders) {
        engine::LogCapture heard;
        engine::log::SetConsoleEnabled(false);
        const bool built =
            engine::MeshShader::Build(shader.id, shader.source.vertex, shader.source.fragment) != nullptr;
        engine::log::SetConsoleEnabled(true);
        if (built)
            continue;
        ++problems;
        std::string message;
        for (const engine::LogLine& line : heard.Lines())
            if (line.level == engine::LogLevel::Error)
                message += (message.empty() ? "" : " ") + line.text;
        // The driver's log runs over several lines; the report keeps one line per problem.
        std::replace(message.begin(), message.end(), '\n', ' ');
        engine::log::Error("content: {}/{}: field \"{}\": shader \"{}\" ({}) does not build: {}", contentDir,
                           content::LookAssets::kFile, shader.field, shader.id, shader.files, message);
    }
    return problems;
}

}  // namespace app
