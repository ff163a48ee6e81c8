/*
 * Checks which SDL events the developer overlay keeps from the game and when its panels are drawn.
 * A table test calls the static KeepsFromGame rule directly, with no window. The fixture tests
 * mostly add a panel, call Draw so that ImGui has windows to hit, then read what HandleEvent
 * returns: true means the event stays with the overlay. Calls depend on earlier ones, because the
 * layout comes from frames already drawn and a release follows the press before it.
 */
#include "engine/devtools/DevOverlay.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <imgui/imgui.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/DevPanels.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/WindowRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/scene/SceneManager.h"

namespace {

SDL_Event MouseDown(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = SDL_PRESSED;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event KeyDown(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    return event;
}

/// The overlay on a window of its own (SDL's offscreen driver, no display needed).
class DevOverlayTest : public testing::Test {
protected:
    void SetUp() override {
        window = engine::SdlWindow::Create();
        // Skipping here leaves out the test body but not TearDown, which then resets two empty
        // pointers.
        if (!window)
            GTEST_SKIP() << "no OpenGL window here";
        overlay = engine::DevOverlay::Create(*window, panels);
        ASSERT_NE(overlay, nullptr);
    }
    void TearDown() override {
        // The overlay was created on the window, so it has to go first.
        overlay.reset();
        window.reset();
    }

    /// A panel with one ImGui window in the top-left 200x200 pixels, its text box focused when asked;
    /// shown while `shown` says so.
    void AddProbe(bool focusText, engine::DevPanels::Shown shown = {}) {
        panels.Add(
            this,
            [this, focusText] {
                // A fixed rectangle lets the tests click by number: (50, 50) is inside, (400, 800)
                // is outside. Position and size apply to the next Begin, and the focus request to
                // the next widget, so both come ahead of their targets.
                ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
                ImGui::SetNextWindowSize(ImVec2(200.0f, 200.0f));
                ImGui::Begin("probe");
                if (focusText)
                    ImGui::SetKeyboardFocusHere();
                ImGui::InputText("text", text, sizeof text);
                ImGui::End();
                ++probeFrames;
            },
            std::move(shown));
    }

    // The overlay draws panels added after its creation, so it works on this object and not on a
    // copy. Declared first, it is destroyed last.
    engine::DevPanels panels;
    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<engine::DevOverlay> overlay;
    char text[32] = "";
    int probeFrames = 0;
};

SDL_Event OfType(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

// One row of the rule's table: an event, the three facts passed to KeepsFromGame with it, and the
// expected answer.
struct Capture {
    const char* what;
    SDL_Event event;
    bool pressOverImGui;
    bool imguiHasPress;
    bool wantsKeyboard;
    bool kept;
};

// The kind of event picks the fact that decides. New presses and wheel turns go by pressOverImGui,
// moves and releases by imguiHasPress, keys and text by wantsKeyboard; F1 and the quit event are
// not kept even with all three true. So a release over ImGui with imguiHasPress false goes to the
// game, which had the press.
TEST(DevOverlayCaptureTest, ImGuiKeepsOnlyWhatItWantsAndF1AlwaysReachesTheGame) {
    const std::vector<Capture> cases = {
        {"a click on an ImGui window", MouseDown(50, 50), true, false, false, true},
        {"a click elsewhere, though ImGui last saw the pointer over it", MouseDown(50, 50), false, true,
         false, false},
        {"a finger on an ImGui window", OfType(SDL_FINGERDOWN), true, false, false, true},
        {"a wheel turn over an ImGui window", OfType(SDL_MOUSEWHEEL), true, false, false, true},
        {"the rest of a press ImGui took", OfType(SDL_MOUSEBUTTONUP), false, true, false, true},
        {"a drag ImGui took", OfType(SDL_MOUSEMOTION), false, true, false, true},
        {"the rest of a press the game took", OfType(SDL_MOUSEBUTTONUP), true, false, false, false},
        {"a lifted finger the game had", OfType(SDL_FINGERUP), false, false, true, false},
        {"a move with nothing pressed", OfType(SDL_MOUSEMOTION), false, false, false, false},
        {"a key while typing", KeyDown(SDLK_a), false, false, true, true},
        {"text while typing", OfType(SDL_TEXTINPUT), false, false, true, true},
        {"F1 while typing", KeyDown(SDLK_F1), true, true, true, false},
        {"a key with nothing focused", KeyDown(SDLK_ESCAPE), false, true, false, false},
        {"the window closing", OfType(SDL_QUIT), true, true, true, false},
    };
    for (const Capture& c : cases)
        EXPECT_EQ(
            engine::DevOverlay::KeepsFromGame(c.event, c.pressOverImGui, c.imguiHasPress, c.wantsKeyboard),
            c.kept)
            << c.what;
}

TEST_F(DevOverlayTest, TypingIntoAnImGuiBoxIsKeptFromTheGameButF1AlwaysReachesIt) {
    AddProbe(true);
    EXPECT_FALSE(overlay->HandleEvent(KeyDown(SDLK_a))) << "nothing is focused before the first frame";
    // Focus requested in one ImGui frame takes effect in a later one, so a single Draw could be
    // too early for the check.
    for (int i = 0; i < 3; ++i)
        overlay->Draw();
    EXPECT_TRUE(overlay->HandleEvent(KeyDown(SDLK_a)));
    EXPECT_FALSE(overlay->HandleEvent(KeyDown(SDLK_F1)));
}

TEST_F(DevOverlayTest, AClickIsKeptWhereItLandsOnAnImGuiWindowAndNowhereElse) {
    AddProbe(false);
    EXPECT_FALSE(overlay->HandleEvent(MouseDown(50, 50))) << "no ImGui window before the first frame";
    overlay->Draw();
    EXPECT_TRUE(overlay->HandleEvent(MouseDown(50, 50)));
    EXPECT_FALSE(overlay->HandleEvent(MouseDown(400, 800)));
}

TEST_F(DevOverlayTest, APressAndItsReleaseGoToOneSide) {
    AddProbe(false);
    overlay->Draw();
    SDL_Event up{};
    up.type = SDL_MOUSEBUTTONUP;
    up.button.button = SDL_BUTTON_LEFT;
    // The first press lands outside the probe and is released inside it, then the reverse. The
    // owner is settled at the press, so the place of release must not matter.
    EXPECT_FALSE(overlay->HandleEvent(MouseDown(400, 800)));
    up.button.x = 50;
    up.button.y = 50;
    EXPECT_FALSE(overlay->HandleEvent(up)) << "the game's press ends in the game, wherever it is let go";
    EXPECT_TRUE(overlay->HandleEvent(MouseDown(50, 50)));
    up.button.x = 400;
    up.button.y = 800;
    EXPECT_TRUE(overlay->HandleEvent(up)) << "ImGui's press ends in ImGui";
}

TEST_F(DevOverlayTest, WithNoPanelNothingIsKept) {
    overlay->Draw();
    overlay->Draw();
    EXPECT_FALSE(overlay->HandleEvent(MouseDown(50, 50)));
    EXPECT_FALSE(overlay->HandleEvent(KeyDown(SDLK_a)));
}

TEST_F(DevOverlayTest, ImGuiRunsOnlyWhileAPanelShowsAndAHiddenPanelCatchesNoTaps) {
    bool shown = false;
    // The lambda holds a reference, so changing the local changes what the next Draw sees.
    AddProbe(false, [&shown] { return shown; });
    overlay->Draw();
    overlay->Draw();
    EXPECT_EQ(probeFrames, 0) << "nothing shows, so no ImGui frame is run";
    EXPECT_FALSE(overlay->HandleEvent(MouseDown(50, 50)));

    shown = true;
    overlay->Draw();
    EXPECT_EQ(probeFrames, 1);
    EXPECT_TRUE(overlay->HandleEvent(MouseDown(50, 50)));

    shown = false;
    overlay->Draw();
    overlay->Draw();
    EXPECT_EQ(probeFrames, 1);
    EXPECT_FALSE(overlay->HandleEvent(MouseDown(50, 50))) << "the hidden panel's window is gone";
}

TEST_F(DevOverlayTest, ThePanelsAreDrawnOverTheGamesFrame) {
    panels.Add(this, [] {
        ImGui::GetForegroundDrawList()->AddRectFilled(ImVec2(0.0f, 0.0f), ImVec2(64.0f, 64.0f),
                                                      IM_COL32(255, 0, 255, 255));
    });
    engine::SceneManager scenes;
    engine::RenderSettings settings;
    // The overlay's Draw runs as a callback of the renderer, and the image read back must show its
    // output on top of the scene. As a local, the backend is destroyed before TearDown releases
    // the window.
    auto backend = engine::WindowRenderer::Create(*window, {}, [this] { overlay->Draw(); });
    ASSERT_NE(backend, nullptr);
    backend->Render(scenes, settings);
    const engine::RenderedImage image = backend->ReadPixels();
    ASSERT_FALSE(image.IsEmpty());
    // ImGui counts from the top-left, the image from the bottom-left.
    const engine::Color corner = image.At(10, image.height - 10);
    EXPECT_NEAR(corner.r, 1.0f, 0.01f);
    EXPECT_NEAR(corner.g, 0.0f, 0.01f);
    EXPECT_NEAR(corner.b, 1.0f, 0.01f);
    const engine::Color middle = image.At(image.width / 2, image.height / 2);
    EXPECT_LT(middle.r + middle.b, 0.1f) << "the rest of the frame is the game's (black here)";
}

}  // namespace
