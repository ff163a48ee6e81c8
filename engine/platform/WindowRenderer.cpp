#include "engine/platform/WindowRenderer.h"

#include "engine/platform/CanvasPainter.h"
#include "engine/platform/SdlWindow.h"

namespace engine {

std::unique_ptr<GlRenderBackend> WindowRenderer::Create(SdlWindow& window, GlRenderOptions options,
                                                        std::function<void()> topLayer) {
    window.MakeCurrent();
    auto backend = GlRenderBackend::Create(window, std::move(options));
    if (backend) {
        backend->SetOverlay(&CanvasPainter::Paint);
        backend->SetTopLayer(std::move(topLayer));
    }
    return backend;
}

}  // namespace engine
