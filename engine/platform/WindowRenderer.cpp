#include "engine/platform/WindowRenderer.h"

#include "engine/platform/CanvasPainter.h"
#include "engine/platform/SdlWindow.h"

namespace engine {

std::unique_ptr<GlRenderBackend> WindowRenderer::Create(SdlWindow& window, GlRenderOptions options,
                                                        std::function<void()> topLayer) {
    window.MakeCurrent();
    const Assets* assets = options.assets;
    auto backend = GlRenderBackend::Create(window, std::move(options));
    if (backend) {
        backend->SetOverlay([assets](SceneManager& scenes, ScreenPainter& painter) {
            CanvasPainter::Paint(scenes, painter, assets);
        });
        backend->SetTopLayer(std::move(topLayer));
    }
    return backend;
}

}  // namespace engine
