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
// middle and cover the track; tall enough to read from the camera. The frame's posts and beam stand just
// outside it (the two middle posts of a row side by side).
const engine::Vec3 kPanelScale{2.0f, 1.8f, 0.06f};
constexpr float kPostWidth = 0.14f;
constexpr float kBeamHeight = 0.18f;
constexpr float kLabelHeight = 1.0f;
constexpr float kLabelSize = 0.95f;
// Big on the track, yet a passed gate's number never fills the bottom of the screen.
constexpr float kLabelMaxShare = 0.075f;
constexpr float kOutline = 0.1f;
constexpr float kAnnouncementSize = 1.1f;
constexpr float kEffectSeconds = 1.0f;
const engine::Color kFrameColor{0.7f, 0.74f, 0.82f, 1.0f};
// Authored with the game's other particle looks.
constexpr const char* kEffectLook = "sparks";
}  // namespace

void GateTemplate::Register(engine::Templates& templates, const std::string& id) {
    // Every gate's frame shares one material, so the frames of a whole track draw in one batch.
    auto frame = std::make_shared<engine::Material>(kFrameMaterial, kFrameColor);
    templates.Register(id, [frame](engine::GameObject& root) {
        const float half = kPanelScale.x * 0.5f;
        const float top = kPanelScale.y + kBeamHeight;
        for (float x : {-half - kPostWidth * 0.5f, half + kPostWidth * 0.5f}) {
            engine::GameObject& post = root.CreateChild("Post");
            post.GetTransform().SetLocalScale({kPostWidth, top, kPostWidth});
            post.GetTransform().SetLocalPosition({x, top * 0.5f, 0.0f});
            post.AddComponent<engine::MeshRenderer>("cube", frame);
        }
        engine::GameObject& beam = root.CreateChild("Beam");
        beam.GetTransform().SetLocalScale({kPanelScale.x + kPostWidth * 2.0f, kBeamHeight, kPostWidth});
        beam.GetTransform().SetLocalPosition({0.0f, top - kBeamHeight * 0.5f, 0.0f});
        beam.AddComponent<engine::MeshRenderer>("cube", frame);

        engine::GameObject& panel = root.CreateChild("Panel");
        panel.GetTransform().SetLocalScale(kPanelScale);
        panel.GetTransform().SetLocalPosition({0.0f, kPanelScale.y * 0.5f, 0.0f});
        auto& renderer = panel.AddComponent<engine::MeshRenderer>("cube");

        // The number stands in the panel, as big as the panel allows.
        engine::GameObject& label = root.CreateChild("Label");
        label.GetTransform().SetLocalPosition({0.0f, kLabelHeight, 0.0f});
        auto& text = label.AddComponent<engine::TextLabel3D>();
        text.SetSize(kLabelSize);
        text.SetColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
        text.SetScreenHeightLimits(0.0f, kLabelMaxShare);
        text.SetOutline(engine::Color{0.1f, 0.1f, 0.1f, 1.0f}, kOutline);

        engine::GameObject& floating = root.CreateChild("Announcement");
        floating.GetTransform().SetLocalPosition({0.0f, top + 0.4f, 0.0f});
        auto& announcement = floating.AddComponent<engine::TextLabel3D>();
        announcement.SetSize(kAnnouncementSize);
        announcement.SetColor(engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
        announcement.SetScreenHeightLimits(0.0f, kLabelMaxShare);
        announcement.SetOutline(engine::Color{0.1f, 0.1f, 0.1f, 1.0f}, kOutline);

        engine::GameObject& burst = root.CreateChild("Effect");
        burst.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        auto& effect = burst.AddComponent<engine::ParticleEffect>();
        effect.SetDuration(kEffectSeconds);
        effect.SetLookId(kEffectLook);

        // The panel is scaled on its own so the label and the burst keep their size.
        auto& view = root.AddComponent<GateView>();
        view.rendererCached = &renderer;
        view.textMesh = &text;
        view.announcement = &announcement;
    });
}

void GateTemplate::RegisterMaterials(engine::Assets& assets) {
    // Blue grows the crowd, red shrinks it; see-through so the track beyond still shows.
    assets.Register(kPositiveMaterial, std::make_shared<engine::Material>(
                                           kPositiveMaterial, engine::Color{0.2f, 0.5f, 1.0f, 0.5f}));
    assets.Register(kNegativeMaterial, std::make_shared<engine::Material>(
                                           kNegativeMaterial, engine::Color{0.95f, 0.2f, 0.2f, 0.5f}));
}

}  // namespace game
