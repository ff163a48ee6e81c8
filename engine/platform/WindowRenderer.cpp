/*
 * Builds the GL backend on the window's context and hooks in a canvas painter as overlay and the
 * caller's callback as top layer; a failed backend comes back as null with neither attached.
 */
#include "engine/platform/WindowRenderer.h"

#include <memory>

#include "engine/platform/CanvasPainter.h"
#include "engine/platform/SdlWindow.h"

namespace engine {

std::unique_ptr<GlRenderBackend> WindowRenderer::Create(SdlWindow& window, GlRenderOptions options,
                                                        std::function<void()> topLayer) {
    window.MakeCurrent();
    // Copied out first, because `options` is moved from on the next line.
    const Assets* assets = options.assets;
    auto backend = GlRenderBackend::Create(window, std::move(options));
    if (backend) {
        // Kept with the overlay, so a label's fitted text lasts from frame to frame.
        auto canvases = std::make_shared<CanvasPainter>();
        backend->SetOverlay([assets, canvases](SceneManager& scenes, ScreenPainter& painter) {
            canvases->PaintFrame(scenes, painter, assets);
        });
        backend->SetTopLayer(std::move(topLayer));
    }
    return backend;
}

}  // namespace engine
