#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/gl/FontAtlas.h"
#include "engine/render/gl/RenderedImage.h"

namespace engine {

class Assets;
class GlSurface;
class ScreenPainter;

struct GlRenderOptions {
    /// Where meshes that are not built-in shapes and shaders that are not built in are looked up by
    /// id; may be null.
    const Assets* assets = nullptr;
    std::string fontPath = FontAtlas::kDefaultFontPath;
    /// The font text is drawn in when `fontPath` cannot be read or has lost its letters (a damaged
    /// file); empty: none.
    std::string fallbackFontPath;
    /// The characters text may show; the rest are drawn as "?".
    std::vector<GlyphRange> glyphRanges{FontAtlas::kAsciiRange};
    /// Where the pictures that interface images name are: `<folder>/<sprite id>.svg`. Empty: none.
    std::string spriteFolder;
    /// Frames drawn into a buffer of the backend's own and copied to the surface, so the last one can be
    /// read back at any time (screenshots, the gallery). Otherwise they are drawn straight into the
    /// surface and can be read back only until it presents them.
    bool offscreenFrames = false;
};

/// Draws every loaded scene through OpenGL (3.3 core or GLES 3.0): mesh renderers with the shader
/// their material names (built-in "lit" and "unlit", or one registered as a ShaderSource), fogged,
/// instanced from one buffer filled once a frame, round shapes far away with fewer facets, translucent
/// ones after the opaque ones from back to front, 3D labels, playing particle effects as instanced
/// billboards in their looks, then whatever the overlay paints in screen space. Text is laid out once
/// and kept while it is drawn; once its buffers have grown, a frame allocates nothing of its own.
class GlRenderBackend final : public RenderBackend {
public:
    /// With the surface's GL context current. Null, with an error line, when the context cannot
    /// build the shaders. A font that cannot be read only leaves text out. The surface must outlive
    /// the backend.
    static std::unique_ptr<GlRenderBackend> Create(const GlSurface& surface, GlRenderOptions options = {});
    ~GlRenderBackend() override;

    void Render(SceneManager& scenes, const RenderSettings& settings) override;

    /// Called at the end of every Render to paint over the world (the interface canvases).
    using Overlay = std::function<void(SceneManager&, ScreenPainter&)>;
    void SetOverlay(Overlay overlay);
    /// Called after the overlay is drawn, with the frame's buffer bound, for drawing of its own on top
    /// (the developer overlay); it leaves the GL state as it found it.
    void SetTopLayer(std::function<void()> topLayer);

    /// The last frame drawn; empty before the first. Without offscreen frames, only until the surface
    /// presents it.
    RenderedImage ReadPixels() const;
    /// The last frame as a PNG; false, with an error line, when it cannot be written.
    bool SaveScreenshot(const std::string& path) const;
    /// Waits until the GPU has finished the frame (benchmarks time whole frames with it).
    void Finish() const;

    struct FrameStats {
        int drawCalls = 0;
        int meshInstances = 0;
        int labels = 0;
        int particleEffects = 0;
        bool cameraFound = false;
    };
    const FrameStats& LastFrameStats() const;

private:
    struct Impl;
    explicit GlRenderBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
