#pragma once

#include <functional>
#include <memory>

#include "engine/render/gl/GlRenderBackend.h"

namespace engine {

class SdlWindow;

/// The renderer the game's window uses: the GL backend on the window's context, with the interface
/// canvases painted over the world.
class WindowRenderer {
public:
    /// Null, with an error line, when the backend cannot start. The window must outlive it. `topLayer`,
    /// when given, draws after the canvases, over everything (the developer overlay).
    static std::unique_ptr<GlRenderBackend> Create(SdlWindow& window, GlRenderOptions options = {},
                                                   std::function<void()> topLayer = {});
};

}  // namespace engine
