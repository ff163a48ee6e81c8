#include "content/scenes/LightGantryLayout.h"

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/interfaces/IClashingService.h"
#include "game/interfaces/ILightService.h"
#include "game/interfaces/IMovementService.h"
#include "game/interfaces/IStagesService.h"
#include "game/redlight/LightConfig.h"
#include "game/redlight/LightView3D.h"

namespace content {

namespace {

using engine::Vec3;

// The posts stand just outside the 8-unit track and the beam spans it high over the gates; the lamps
// sit side by side in a flat housing along the beam, so nothing hangs down into the track ahead.
constexpr float kPostX = 4.3f;
constexpr float kBeamY = 5.0f;
constexpr float kHousingY = kBeamY - 0.5f;
constexpr float kLensStep = 0.62f;
// Over the left lane's outer edge, so the lamps never stand in front of the rows down the middle.
constexpr float kHousingX = -2.6f;
// The lenses face the camera, which films the track from behind the crowd (−z).
constexpr float kLensZ = -0.3f;
constexpr float kLeadDistance = 10.0f;

engine::MeshRenderer& Piece(engine::GameObject& parent, const char* name, const char* mesh, const Vec3& at,
                            const Vec3& scale, std::shared_ptr<engine::Material> material) {
    engine::GameObject& piece = parent.CreateChild(name);
    piece.GetTransform().SetLocalPosition(at);
    piece.GetTransform().SetLocalScale(scale);
    return piece.AddComponent<engine::MeshRenderer>(mesh, std::move(material));
}

}  // namespace

void BuildLightGantry(engine::Scene& scene) {
    auto steel = std::make_shared<engine::Material>("LightGantry", engine::Color{0.3f, 0.32f, 0.36f, 1.0f});
    auto housing = std::make_shared<engine::Material>("LightHousing", engine::Color{0.1f, 0.1f, 0.12f, 1.0f});
    // Lit like the rest of the world but brighter than white, so a lit lens glows even where the sun
    // barely reaches it; each lens's tint gives its colour.
    auto lens = std::make_shared<engine::Material>("LightLens", engine::Color{1.6f, 1.6f, 1.6f, 1.0f});

    engine::GameObject& root = scene.CreateGameObject("LightGantry");
    // Authored before it wakes up, like the interface.
    root.SetActive(false);
    engine::GameObject& frame = root.CreateChild("Gantry");
    for (float x : {-kPostX, kPostX})
        Piece(frame, "Post", "cube", {x, kBeamY * 0.5f, 0.0f}, {0.22f, kBeamY, 0.22f}, steel);
    Piece(frame, "Beam", "cube", {0.0f, kBeamY, 0.0f}, {kPostX * 2.0f + 0.3f, 0.3f, 0.3f}, steel);
    Piece(frame, "Housing", "cube", {kHousingX, kHousingY, 0.0f}, {kLensStep * 3.0f + 0.2f, 0.8f, 0.45f},
          housing);

    auto& view = root.AddComponent<game::LightView3D>();
    view.leadDistance = kLeadDistance;
    for (int i = 0; i < 3; ++i) {
        // Red on the left, green on the right, as the lenses read from top to bottom on a post.
        const float x = kHousingX + kLensStep * static_cast<float>(i - 1);
        const float y = kHousingY;
        Piece(frame, "Visor", "cube", {x, y + 0.24f, kLensZ - 0.12f}, {0.5f, 0.06f, 0.3f}, housing);
        view.lenses[static_cast<std::size_t>(i)] =
            &Piece(frame, "Lens", "sphere", {x, y, kLensZ}, {0.46f, 0.46f, 0.16f}, lens);
        // A soft halo round a lit lens, so it reads as light rather than paint.
        view.glows[static_cast<std::size_t>(i)] =
            &Piece(frame, "Glow", "quad", {x, y, kLensZ - 0.1f}, {0.95f, 0.95f, 1.0f}, lens);
    }
    root.SetActive(true);
}

}  // namespace content
