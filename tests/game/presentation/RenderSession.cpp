/*
 * Boots the whole game with an OpenGL renderer drawing into one window, so that tests can run
 * frames and find where things land on screen. The constructor replaces the engine's store, URL
 * opener and, if one is given, its input source, then tries to attach a renderer. Start()
 * registers the content, starts the game and runs frames until it is composed. ToScreen() and
 * ButtonCentre() then read the live camera and Core scene, and return nothing when what they need
 * is absent.
 */
#include "tests/game/presentation/RenderSession.h"

#include <cstdlib>

#include <glm/gtc/matrix_transform.hpp>

#include "content/Content.h"
#include "content/looks/LookAssets.h"
#include "content/scenes/CoreLayout.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/WindowRenderer.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiLayout.h"
#include "game/interfaces/ICameraService.h"
#include "game/presentation/CameraView.h"
#include "tests/support/InstallersWithoutTutorial.h"

namespace test {

namespace {
// Composition waits for the Core scene's asynchronous load; a second of frames is far more than it takes.
constexpr int kComposeFrameLimit = 60;
constexpr float kFrameSeconds = 1.0f / 60.0f;
}  // namespace

engine::SdlWindow* RenderSession::SharedWindow() {
    // Made once and kept to the end of the process: contexts are slow to make, and the GL driver it
    // loads stays loaded for the leak check.
    static engine::SdlWindow* window = [] {
        // The last argument 0 keeps a driver already named in the environment, so a real display
        // can still be chosen.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // release() gives up ownership on purpose, as the window is to outlive every session. A
        // null result is kept too, so a failed creation is not tried again.
        return engine::SdlWindow::Create(kWidth, kHeight, "render test").release();
    }();
    return window;
}

RenderSession::RenderSession(std::unique_ptr<engine::InputSource> input)
    : game(engine, CROWDLIGHT_CONTENT_DIR) {
    engine.SetPrefs(std::make_unique<engine::MemoryPrefs>());
    engine.GetApplication().SetUrlOpener([](const std::string&) { return true; });
    if (input)
        engine.SetInputSource(std::move(input));
    if (engine::SdlWindow* window = SharedWindow()) {
        auto backend =
            engine::WindowRenderer::Create(*window, content::LookAssets::RenderOptions(engine.GetAssets()));
        // The raw pointer is taken before the move hands the backend to the engine. It stays null
        // without a window or backend, and Start() then returns false.
        _renderer = backend.get();
        if (backend)
            engine.SetRenderBackend(std::move(backend));
    }
}

RenderSession::~RenderSession() = default;

bool RenderSession::Start() {
    if (!_renderer)
        return false;
    content::RegisterAll(engine);
    game.SetLayoutBuilder(content::BuildCoreLayout);
    // withTutorial is read here, so it must be set before Start().
    if (!withTutorial) {
        auto installers = InstallersWithoutTutorial(engine, CROWDLIGHT_CONTENT_DIR);
        if (installers.empty())
            return false;
        game.SetInstallers(std::move(installers));
    }
    if (!game.Start())
        return false;
    for (int i = 0; i < kComposeFrameLimit && !game.IsComposed() && !game.CompositionFailed(); ++i)
        Frames(1);
    return game.IsComposed();
}

void RenderSession::Frames(int count) {
    for (int i = 0; i < count; ++i)
        engine.Frame(kFrameSeconds);
}

std::optional<engine::Vec2> RenderSession::ToScreen(const engine::Vec3& world) {
    auto* cameras = Find<game::ICameraService>();
    if (!cameras || !cameras->CameraView() || !cameras->CameraView()->cameraObject)
        return std::nullopt;
    const engine::Camera& camera = *cameras->CameraView()->cameraObject;
    const engine::Transform& t = camera.GetTransform();
    // The renderer's projection: the world looks down +z, GL's eye space down −z.
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    // A point 5 units ahead has z = 5 in camera space; the flip makes it −5, as glm::perspective
    // expects, and clip.w comes out as +5.
    const glm::mat4 flip = glm::scale(glm::mat4(1.0f), engine::Vec3(1.0f, 1.0f, -1.0f));
    const glm::mat4 projection =
        glm::perspective(glm::radians(camera.FieldOfView()), static_cast<float>(kWidth) / kHeight,
                         camera.NearClipPlane(), camera.FarClipPlane());
    const glm::vec4 clip = projection * flip * glm::inverse(cameraToWorld) * glm::vec4(world, 1.0f);
    // At w = 0 the division below is undefined, and a negative w would mirror a point behind the
    // camera onto the screen.
    if (clip.w <= 0.0f)
        return std::nullopt;
    const engine::Vec2 ndc(clip.x / clip.w, clip.y / clip.w);
    // Maps −1..1 to pixels: ndc (0, 0) lands at (270, 480), the middle of the 540 by 960 window.
    return engine::Vec2((ndc.x * 0.5f + 0.5f) * kWidth, (ndc.y * 0.5f + 0.5f) * kHeight);
}

std::optional<engine::Vec2> RenderSession::ButtonCentre(const std::string& name) {
    engine::Scene* core = engine.GetScenes().GetSceneByName(game::Game::kCoreSceneName);
    engine::GameObject* object = core ? core->Find(name) : nullptr;
    if (!object)
        return std::nullopt;
    return engine::UiLayout::Of(*object, {kWidth, kHeight}).OnScreen().Center();
}

}  // namespace test
