#pragma once

namespace engine {

class SceneManager;
struct RenderSettings;

/// Draws the loaded scenes once per frame, lit and fogged as `settings` say. The null backend draws
/// nothing.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Render(SceneManager& scenes, const RenderSettings& settings) = 0;
    /// False when a frame's picture goes nowhere: the frame then skips its BeforeDraw work.
    virtual bool DrawsFrames() const { return true; }
};

class NullRenderBackend final : public RenderBackend {
public:
    void Render(SceneManager&, const RenderSettings&) override {}
    bool DrawsFrames() const override { return false; }
};

}  // namespace engine
