#include "game/run/GateTemplate.h"

#include <memory>

#include "engine/render/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/run/GateView.h"

namespace game {

namespace {
// As wide as the gate reaches (twice GateConfig.triggerDistance), so the two panels of a row meet in the
// middle and cover the track; tall enough to read from the camera.
const engine::Vec3 kPanelScale{2.0f, 2.0f, 0.1f};
constexpr float kLabelHeight = 2.6f;
constexpr float kLabelSize = 0.9f;
constexpr float kEffectSeconds = 0.6f;
// Authored with the game's other particle looks.
constexpr const char* kEffectLook = "sparks";
}  // namespace

void GateTemplate::Register(engine::Templates& templates, const std::string& id) {
    templates.Register(id, [](engine::GameObject& root) {
        engine::GameObject& panel = root.CreateChild("Panel");
        panel.GetTransform().SetLocalScale(kPanelScale);
        panel.GetTransform().SetLocalPosition({0.0f, kPanelScale.y * 0.5f, 0.0f});
        auto& renderer = panel.AddComponent<engine::MeshRenderer>("cube");

        engine::GameObject& label = root.CreateChild("Label");
        label.GetTransform().SetLocalPosition({0.0f, kLabelHeight, 0.0f});
        auto& text = label.AddComponent<engine::TextLabel3D>();
        text.SetSize(kLabelSize);
        text.SetColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});

        engine::GameObject& burst = root.CreateChild("Effect");
        burst.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        auto& effect = burst.AddComponent<engine::ParticleEffect>();
        effect.SetDuration(kEffectSeconds);
        effect.SetLookId(kEffectLook);

        // The panel is scaled on its own so the label and the burst keep their size.
        root.AddComponent<GateView>().rendererCached = &renderer;
    });
}

void GateTemplate::RegisterMaterials(engine::Assets& assets) {
    assets.Register(kPositiveMaterial, std::make_shared<engine::Material>(
                                           kPositiveMaterial, engine::Color{0.15f, 0.8f, 0.35f, 0.55f}));
    assets.Register(kNegativeMaterial, std::make_shared<engine::Material>(
                                           kNegativeMaterial, engine::Color{0.9f, 0.2f, 0.2f, 0.55f}));
}

}  // namespace game
