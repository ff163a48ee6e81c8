#include "content/templates/CameraRigTemplate.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/presentation/CameraView.h"
#include "game/presentation/EnableCameraDepth.h"
#include "game/presentation/EnvironmentBackgroundView.h"

namespace content {

namespace {
// Inside every authored far plane (the widest state reaches 700) and wide enough to fill a portrait
// screen at the widest field of view even when the zoom pulls the camera back.
constexpr float kBackdropDistance = 650.0f;
constexpr float kBackdropSize = 2400.0f;
}  // namespace

void CameraRigTemplate::Register(engine::Templates& templates, const std::string& id) {
    templates.Register(id, [](engine::GameObject& root) {
        game::CameraView& view = game::CameraView::Build(root);
        engine::GameObject& cameraObject = view.cameraObject->GetGameObject();
        cameraObject.AddComponent<game::EnableCameraDepth>();

        // A quad faces -z, so straight ahead of the camera it faces the camera.
        engine::GameObject& backdrop = cameraObject.CreateChild("Background");
        backdrop.GetTransform().SetLocalPosition({0.0f, 0.0f, kBackdropDistance});
        backdrop.GetTransform().SetLocalScale({kBackdropSize, kBackdropSize, 1.0f});
        auto& renderer = backdrop.AddComponent<engine::MeshRenderer>("quad");
        backdrop.AddComponent<game::EnvironmentBackgroundView>().rendererCached = &renderer;
    });
}

}  // namespace content
