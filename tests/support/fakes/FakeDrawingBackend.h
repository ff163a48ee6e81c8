#pragma once

#include "engine/render/RenderBackend.h"

namespace test {

/// A renderer that wants every frame's picture but puts it nowhere, so what runs only for a drawn frame
/// runs without a display.
class FakeDrawingBackend final : public engine::RenderBackend {
public:
    void Render(engine::SceneManager&, const engine::RenderSettings&) override {}
};

}  // namespace test
