#pragma once

namespace engine {

class SceneManager;

/// Draws the loaded scenes once per frame. The null backend draws nothing.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Render(SceneManager& scenes) = 0;
};

class NullRenderBackend final : public RenderBackend {
public:
    void Render(SceneManager&) override {}
};

}  // namespace engine
