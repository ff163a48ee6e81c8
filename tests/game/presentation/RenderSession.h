#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Math.h"
#include "engine/di/Container.h"
#include "engine/input/InputSource.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/render/gl/RenderedImage.h"
#include "game/frame/Game.h"

namespace engine {
class SdlWindow;
}

namespace test {

/// The whole game as the window runs it: content, the authored Core scene with its interface, and the
/// OpenGL renderer drawing into one offscreen window shared by every session of the binary.
class RenderSession {
public:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    /// The shared window; null where no GL context can be made here.
    static engine::SdlWindow* SharedWindow();

    explicit RenderSession(std::unique_ptr<engine::InputSource> input);
    ~RenderSession();
    RenderSession(const RenderSession&) = delete;
    RenderSession& operator=(const RenderSession&) = delete;

    /// The authored tutorial pauses a fresh store's first stage; sessions leave its steps out unless told.
    bool withTutorial = false;

    /// Registers content, starts the game and runs frames until the Core scene is composed.
    bool Start();
    void Frames(int count);

    engine::RenderedImage Image() const { return _renderer->ReadPixels(); }
    engine::GlRenderBackend& Renderer() { return *_renderer; }

    /// A composed service, or null when the game binds none of that type.
    template <typename T>
    T* Find() {
        engine::Container* container = game.GetContainer();
        return container && container->IsBound<T>() ? container->Resolve<T>() : nullptr;
    }

    /// Where the world point lands in the last frame, in pixels from the bottom-left; none behind the
    /// camera or without one.
    std::optional<engine::Vec2> ToScreen(const engine::Vec3& world);
    /// The centre of the Core scene's interface object of that name, in pixels from the bottom-left;
    /// none without one.
    std::optional<engine::Vec2> ButtonCentre(const std::string& name);

    engine::Engine engine;
    game::Game game;

private:
    engine::GlRenderBackend* _renderer = nullptr;
};

#define SKIP_WITHOUT_GAME_WINDOW()                                                                          \
    do {                                                                                                    \
        if (!::test::RenderSession::SharedWindow())                                                         \
            GTEST_SKIP() << "No OpenGL context could be made here (no video driver or GL library); "        \
                            "game frames are drawn with SDL_VIDEODRIVER=offscreen and mesa, or a display."; \
    } while (false)

}  // namespace test
